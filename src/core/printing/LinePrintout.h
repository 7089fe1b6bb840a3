#pragma once
// A printout written line by line in one font: the layout it is drawn in, and the writing of its
// lines on a line device or on pages. The manual grid, the history search and the swap log print
// this way.

#include "Printer.h"

#include <QStringList>

// The font and spacing of a printout, in printer units of 1/300 inch.
struct LinePrintLayout {
    QString family;
    int pointSize = 12;
    int step = 70;
    int left = 100;
    int top = 150;
};

// Prints the lines on the device and ends it (the job is printed).
void PrintLines(LineDevice& device, const QStringList& lines);
// The same on a page device, in the layout's font and spacing, on as many pages as the lines need:
// what the window prints and what the command line writes into a PDF file.
void PrintLines(PageDevice& page, const LinePrintLayout& layout, const QStringList& lines);
