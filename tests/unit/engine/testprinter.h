/*
 * Stands in for a printer by recording a print job in memory. Page size and resolution are fixed
 * at construction, the job calls update the counters and the printing state, and each drawn page
 * is appended to a list that a test can inspect afterwards.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace testing_support {

// A printer that keeps a copy of every page bitmap it is handed and counts the job's calls.
class TestPrinter : public platform::Printer {
public:
    TestPrinter(int width, int height, int dpi) : width_(width), height_(height), dpi_(dpi) {}

    struct Page {
        platform::Bitmap bitmap;
        int scale;
    };
    std::vector<Page> pages;
    int begun = 0, ended = 0, aborted = 0, newpages = 0;
    std::string title = "previous title";
    std::string titleAtBegin;
    std::function<void()> onPage;  // runs while a page is being handed over

    void BeginDoc() override {
        ++begun;
        printing_ = true;
        // Numbering starts at 1 with the job, so two further pages make it 3; ending or aborting
        // leaves the last number readable.
        number_ = 1;
        // Kept apart because the title may be set again after the job has begun.
        titleAtBegin = title;
    }
    void EndDoc() override {
        ++ended;
        printing_ = false;
    }
    void NewPage() override {
        ++newpages;
        ++number_;
    }
    void Abort() override {
        ++aborted;
        printing_ = false;
    }
    bool Printing() const override { return printing_; }
    int PageNumber() const override { return number_; }
    int PageWidth() const override { return width_; }
    int PageHeight() const override { return height_; }
    int dpiY() const override { return dpi_; }
    void setTitle(const std::string& t) override { title = t; }
    void drawPage(const platform::Bitmap& page, int scale) override {
        // Stored before the callback runs, which therefore already finds this page last in the
        // list.
        pages.push_back({page, scale});
        if (onPage) onPage();
    }

private:
    int width_, height_, dpi_;
    bool printing_ = false;
    int number_ = 0;
};

}  // namespace testing_support
