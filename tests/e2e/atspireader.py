"""Reads a program's accessibility tree over AT-SPI for the end-to-end tests.

Runs under /usr/bin/python3, where Debian's pyatspi is, as a child of the test (accessibility.py
starts it and is the only user of this protocol). One JSON object per line on stdin is a command;
one JSON object per line on stdout answers it: {"result": ...} or {"error": "..."}. A GLib main
loop runs between commands, so that the events asked for by "listen" arrive and are recorded
while the test acts on the program.

Objects are named by an id that this process gives them when it first reports them; a node is
{"id", "role", "name", "description", "states", "interfaces", "child_count"}, with "actions" when
it has the Action interface and "children" when asked for by depth.
"""
import json
import sys
import traceback

import pyatspi
from gi.repository import Atspi, GLib

BOUNDARIES = {
    "char": Atspi.TextBoundaryType.CHAR,
    "word_start": Atspi.TextBoundaryType.WORD_START,
    "word_end": Atspi.TextBoundaryType.WORD_END,
    "sentence_start": Atspi.TextBoundaryType.SENTENCE_START,
    "line_start": Atspi.TextBoundaryType.LINE_START,
    "line_end": Atspi.TextBoundaryType.LINE_END,
}
COORDS = {"screen": Atspi.CoordType.SCREEN, "window": Atspi.CoordType.WINDOW}


class Reader:
    def __init__(self):
        self.objects = []
        self.events = []
        self.listener = None
        self.types = []

    def ref(self, obj):
        for n, known in enumerate(self.objects):
            if known == obj:
                return n
        self.objects.append(obj)
        return len(self.objects) - 1

    def obj(self, args):
        return self.objects[args["id"]]

    def node(self, obj, depth=0):
        interfaces = pyatspi.listInterfaces(obj)
        node = {
            "id": self.ref(obj),
            "role": obj.getRoleName(),
            "name": obj.name,
            "description": obj.description,
            "states": sorted(pyatspi.stateToString(s) for s in obj.getState().getStates()),
            "interfaces": sorted(interfaces),
            "child_count": obj.childCount,
        }
        if "Action" in interfaces:
            action = obj.queryAction()
            node["actions"] = [action.getName(i) for i in range(action.nActions)]
        if depth > 0:
            node["children"] = [self.node(c, depth - 1) for c in obj if c is not None]
        return node

    def walk(self, obj, depth):
        """obj and its descendants down to depth, parents first."""
        yield obj
        if depth > 0:
            for child in obj:
                if child is not None:
                    yield from self.walk(child, depth - 1)

    # Commands: each takes the command's arguments and returns what is answered.

    def cmd_applications(self, args):
        return [self.node(a) for a in pyatspi.Registry.getDesktop(0) if a is not None]

    def cmd_application(self, args):
        """The application of that name (its program's name, as Qt gives it), or null."""
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == args["name"]:
                return self.node(app)
        return None

    def cmd_tree(self, args):
        return self.node(self.obj(args), args.get("depth", 1))

    def cmd_find(self, args):
        """The descendants of id (itself included) down to depth with the role and name given."""
        found = []
        for obj in self.walk(self.obj(args), args.get("depth", 8)):
            if ("role" not in args or obj.getRoleName() == args["role"]) and \
                    ("name" not in args or obj.name == args["name"]):
                found.append(self.node(obj))
        return found

    def cmd_focused(self, args):
        """The deepest descendant of id that has the focused state, or null."""
        focused = None
        for obj in self.walk(self.obj(args), args.get("depth", 8)):
            if obj.getState().contains(pyatspi.STATE_FOCUSED):
                focused = obj
        return self.node(focused) if focused is not None else None

    def cmd_text(self, args):
        """What a screen reader first asks of a Text interface."""
        text = self.obj(args).queryText()
        count = text.characterCount
        return {
            "character_count": count,
            "caret_offset": text.caretOffset,
            "text": text.getText(0, count),
            "selections": [list(text.getSelection(i)) for i in range(text.getNSelections())],
        }

    def cmd_text_range(self, args):
        return self.obj(args).queryText().getText(args["start"], args["end"])

    def cmd_text_at(self, args):
        """getTextAtOffset: the text of the boundary's unit at offset, with its start and end."""
        text, start, end = self.obj(args).queryText().getTextAtOffset(
            args["offset"], BOUNDARIES[args["boundary"]])
        return {"text": text, "start": start, "end": end}

    def cmd_character_extents(self, args):
        extents = self.obj(args).queryText().getCharacterExtents(
            args["offset"], COORDS[args.get("coords", "screen")])
        return list(extents)

    def cmd_action(self, args):
        """Does the action of that name; answers what the program answered."""
        action = self.obj(args).queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if args["name"] not in names:
            raise LookupError("no action %r; the object has %r" % (args["name"], names))
        return bool(action.doAction(names.index(args["name"])))

    def cmd_listen(self, args):
        """Records the event types given (AT-SPI names such as "object:text-changed:insert",
        "object:state-changed:", "focus:") from now on, forgetting what was recorded before."""
        self.stop_listening()
        self.listener = Atspi.EventListener.new(self.record)
        self.types = list(args["types"])
        for t in self.types:
            self.listener.register(t)
        # A toolkit sends only the events that some listener asked the registry for, and learns
        # of a new one from the registry's signal. The registry signals before it answers, so an
        # answer of each application after that answer comes once it has asked what to send.
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None:
                app.clear_cache()
                app.getState()
        self.events = []
        return None

    def cmd_events(self, args):
        """What was recorded since listen or the last events, oldest first."""
        events, self.events = self.events, []
        return events

    def stop_listening(self):
        if self.listener is not None:
            for t in self.types:
                self.listener.deregister(t)
            self.listener = None

    def record(self, event):
        try:
            self.events.append({
                "type": event.type,
                "source": self.summary(event.source),
                "detail1": event.detail1,
                "detail2": event.detail2,
                "any_data": self.value(event.any_data),
            })
        except Exception:  # an object gone before its event was read
            self.events.append({"type": event.type, "error": traceback.format_exc(limit=1)})

    def summary(self, obj):
        if obj is None:
            return None
        return {"id": self.ref(obj), "role": obj.getRoleName(), "name": obj.name}

    def value(self, data):
        if isinstance(data, Atspi.Accessible):
            return self.summary(data)
        if data is None or isinstance(data, (str, int, float, bool)):
            return data
        return repr(data)


def main():
    reader = Reader()
    loop = GLib.MainLoop()

    def answer(reply):
        sys.stdout.write(json.dumps(reply, ensure_ascii=False) + "\n")
        sys.stdout.flush()

    def on_command(channel, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        try:
            args = json.loads(line)
            if args["command"] == "quit":
                answer({"result": None})
                loop.quit()
                return False
            answer({"result": getattr(reader, "cmd_" + args["command"])(args)})
        except Exception:
            answer({"error": traceback.format_exc()})
        return True

    GLib.io_add_watch(sys.stdin.fileno(), GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP, on_command)
    answer({"result": "ready"})
    loop.run()
    reader.stop_listening()


if __name__ == "__main__":
    main()
