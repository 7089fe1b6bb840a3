#include "WriteReports.h"

WriteReports& WriteReports::instance()
{
    static WriteReports reports;
    return reports;
}

void ReportWritten(const QString& sentence)
{
    WriteReports& reports = WriteReports::instance();
    reports.m_last = sentence;
    emit reports.written(sentence);
}
