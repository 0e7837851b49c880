"""Checks a copyright file in Debian's machine-readable format beyond what its parser refuses: a
paragraph for every file (Files: *), every pattern matching a file of the source tree, every licence
named without its text given in a paragraph of its own, and no stray fields in those paragraphs.
Usage: check_copyright.py COPYRIGHT SOURCE"""
import glob
import os
import re
import sys

import debian.copyright
import debian.deb822


def problems(path, source):
    with open(path, encoding="utf-8") as f:
        copyright = debian.copyright.Copyright(f, strict=True)
    licences = list(copyright.all_license_paragraphs())
    texts = {p.license.synopsis for p in licences if p.license.text}
    files = list(copyright.all_files_paragraphs())
    found = [] if any("*" in p.files for p in files) else ["no Files: * paragraph"]
    for paragraph in files:
        if not paragraph.license.text:
            # An expression such as "GPL-2+ or MIT" needs the text of each name.
            for name in re.split(r"\s+(?:or|and)\s+|,\s*", paragraph.license.synopsis):
                if name not in texts:
                    found.append(f"License: {name} has no paragraph with its text")
        for pattern in paragraph.files:
            if not glob.glob(os.path.join(source, pattern)):
                found.append(f"Files: {pattern} matches nothing in {source}")
    for paragraph in licences:
        # A Files paragraph whose first field is misspelt is read as a licence's.
        stray = set(debian.deb822.Deb822(paragraph.dump())) - {"License", "Comment"}
        if stray:
            found.append(f"License: {paragraph.license.synopsis} with fields {', '.join(sorted(stray))}")
    return found


if __name__ == "__main__":
    found = problems(sys.argv[1], sys.argv[2])
    print("\n".join(found) or "machine-readable, every file and licence accounted for")
    sys.exit(1 if found else 0)
