#pragma once
// While it lives, an SQLite connection keeps a transaction's changed pages in memory however many
// they are, instead of spilling them into the database before the commit. A spill must first sync
// the rollback journal, so a large transaction (a restore or a reset writes every table) waited on
// two more disk syncs for each spill; held in memory, the commit alone syncs. The pages are the
// data set itself, a few megabytes at the model's capacity. Other engines are left as they are.

#include <QSqlDatabase>

class CacheSpillOff {
public:
    explicit CacheSpillOff(const QSqlDatabase& db);
    ~CacheSpillOff();
    CacheSpillOff(const CacheSpillOff&) = delete;
    CacheSpillOff& operator=(const CacheSpillOff&) = delete;

private:
    QSqlDatabase m_db;
    QString m_before;   // the connection's setting, put back at the end; empty when not changed
};
