#pragma once

#include <QStringList>

#include <deque>
#include <utility>

#include "app/dialogs.h"

// Answers the commands' questions from queues and records what they showed.
class FakeDialogs : public Dialogs {
public:
    std::deque<int> answers;                         // for ask(); Cancel when empty
    std::deque<bool> confirmations;                  // for confirm(); no when empty
    std::deque<std::optional<QString>> files;        // for openFile() and saveFile(); cancelled when empty
    std::deque<std::optional<PrintRange>> printing;  // for print(); cancelled when empty
    std::deque<std::optional<long long>> lineNumbers;  // for goToLine(); cancelled when empty
    QStringList asked, confirmed, messages, errors, warnings;
    std::vector<FileDialogRequest> requests;
    std::vector<std::pair<int, int>> lineRequests;  // goToLine()'s current line and count
    int beeps = 0;

    int ask(const QString& q) override {
        asked << q;
        return take(answers, int(Cancel));
    }
    bool confirm(const QString& q) override {
        confirmed << q;
        return take(confirmations, false);
    }
    std::optional<QString> openFile(const FileDialogRequest& r) override {
        requests.push_back(r);
        return take(files, std::optional<QString>());
    }
    std::optional<QString> saveFile(const FileDialogRequest& r) override {
        requests.push_back(r);
        return take(files, std::optional<QString>());
    }
    void message(const QString& t) override { messages << t; }
    void fileError(const QString& t) override { errors << t; }
    void warning(const QString& t) override { warnings << t; }
    void beep() override { ++beeps; }
    std::optional<PrintRange> print() override { return take(printing, std::optional<PrintRange>()); }
    std::optional<long long> goToLine(int current, int count) override {
        lineRequests.emplace_back(current, count);
        return take(lineNumbers, std::optional<long long>());
    }

private:
    template <typename T>
    static T take(std::deque<T>& queue, T otherwise) {
        if (!queue.empty()) {
            otherwise = std::move(queue.front());
            queue.pop_front();
        }
        return otherwise;
    }
};
