#pragma once
// What a write did, in one Portuguese sentence, for the keeper to read on the main window's status
// line: every window that writes reports here after the write succeeded, and the main window shows
// the last report until the next one.

#include <QObject>
#include <QString>

class WriteReports : public QObject {
    Q_OBJECT
public:
    static WriteReports& instance();
    // The last sentence reported in this run; empty before the first write.
    const QString& last() const { return m_last; }

signals:
    void written(const QString& sentence);

private:
    friend void ReportWritten(const QString& sentence);
    QString m_last;
};

// Called by a window once its write succeeded.
void ReportWritten(const QString& sentence);
