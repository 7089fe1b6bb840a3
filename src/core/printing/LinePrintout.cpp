/*
 * Writes each line on a line device and then ends it, either on the device directly or through a
 * PageLines device built from the layout's font, spacing and margins.
 */
#include "LinePrintout.h"

void PrintLines(LineDevice& device, const QStringList& lines)
{
    for (const QString& line : lines)
        device.line(line);
    device.end();
}

void PrintLines(PageDevice& page, const LinePrintLayout& layout, const QStringList& lines)
{
    PageLines device(page, layout.family, layout.pointSize, layout.step, layout.left, layout.top);
    PrintLines(device, lines);
}
