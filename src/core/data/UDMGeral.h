#pragma once
// The data module: every table and every statement of the program goes through it. Its members
// are defined by concern: the module and its connections (UDMGeral.cpp), the reads of whole tables
// and their digest (UDMGeralReads.cpp), the writer of a whole table (UDMGeralTableWriter.cpp), a
// unit on a server (UDMGeralServer.cpp), the statements on part of a table (UDMGeralStatements.cpp).
// Two aliases name folders: Ravelha (the data folder) and BackUpRavSv (the backup folder);
// each folder holds one SQLite file, Ravelha.db. Typed texts reach SQL only as bound values.

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

#include "DatabaseTables.h"
#include "EngineErrors.h"
#include "ServerAddress.h"
#include "SqlTransaction.h"
#include "TableSchema.h"

class QCryptographicHash;
class ServerRowBatch;
class SqliteStatement;
struct sqlite3;

enum class Alias { Ravelha, BackUpRavSv };

// The conditions of a history search; each one is used when it is set, joined by "and".
struct HistSearch {
    QDate from, to;        // both valid: the days between them, inclusive
    QList<int> codes;      // not empty: these services only
    QString soldier;       // not empty: records that list this number
    QString kind;          // "Pt" or "Vm": black or red days only
};

class TDMGeral {
public:
    static constexpr const char* DatabaseFileName = "Ravelha.db";

    // The data alias is the unit on the server current now (ServerAddresses), if any; else the folder.
    TDMGeral(const QString& dataFolder, const QString& backupFolder);
    // The data alias is the unit at `server` (unset: the folder).
    TDMGeral(const QString& dataFolder, const QString& backupFolder, const ServerAddress& server);
    ~TDMGeral();
    TDMGeral(const TDMGeral&) = delete;
    TDMGeral& operator=(const TDMGeral&) = delete;

    // The data module of the run: the latest one created that is still alive (a module made for a
    // moment serves while it lives, then the one before it again); throws when there is none.
    static TDMGeral& instance();

    QString aliasFolder(Alias alias) const;
    void setAliasFolder(Alias alias, const QString& folder);

    // The database of an alias, opened on first use. A folder without Ravelha.db, a file that is no
    // database, or one that lacks one of the working tables, throws a message naming what is wrong.
    // With a server address current when the module was made, the Ravelha alias is the unit's
    // schema on that server (the backup alias stays a folder).
    QSqlDatabase database(Alias alias);

    // Whether the alias is a unit on a server, and that server's address.
    bool onServer(Alias alias = Alias::Ravelha) const;
    const ServerAddress& server() const { return m_server; }
    // On a server: the connection without asking for the unit's tables (to create or list units).
    QSqlDatabase serverConnection();
    // Whether the unit's schema exists on the server.
    bool unitExists();
    // The units the server keeps: the schemas that hold `table`, one every unit has, by name.
    QStringList unitsOnServer(const QString& table);
    // The value of `column` in the row of `table` of unit `schema` whose Nome is `name`, if any.
    std::optional<QString> unitValue(const QString& schema, const QString& table, const QString& column,
                                      const QString& name);

    // Creates the tables named, leaving tables that exist already as they are: in Ravelha.db in the
    // alias's folder (the folder must exist), or in the unit's schema on a server (made when
    // missing). Used to set up a new data or backup folder, or a unit on a server.
    void createTables(Alias alias, const QStringList& tables);

    // The keeper's words for an error of the engine on this alias's database.
    QString engineError(Alias alias, const QString& table, const QSqlError& error) const;

    // --- loaders and writers ---

    // The rows of a table in key order. A table with more rows than `capacity` is refused before
    // anything is read.
    QSqlQuery openTable(Alias alias, const QString& tableOrFileName, int capacity);

    // The rows of a table in key order, each value as stored, for a loader. A table larger than
    // `capacity`, or any row the model cannot hold as it is (RowChecks), is refused with a message
    // naming the table, the row and the column before anything is returned.
    std::vector<QVariantList> readRows(Alias alias, const QString& tableOrFileName, int capacity);

    // Adds every value of the tables named, in this order and each in key order, to `hash`: the
    // table's name, then each value with its kind (null, number, text, bytes) and its length, so
    // that a changed value, a null for an empty text or two values swapped between columns all
    // give another digest. The digest is only compared within one run, never stored.
    void hashTables(QCryptographicHash& hash, const QStringList& tables, Alias alias = Alias::Ravelha);
    // The SHA-1 of one table as hashTables gives it; on a server, what a desk's read of the table
    // marks (ReadMarks) is this digest of the rows it read.
    QByteArray tableDigest(Alias alias, const QString& table);
    // The SHA-1 of every working table of the data alias as hashTables gives them, in the order
    // TableSchema::workingTables() names them: taken from the read of a StoredStateRead alive on
    // the module when the tables are still as it read them, else read now.
    QByteArray workingTablesDigest();

    // While it lives, every working table of the data alias has been read once, in one read
    // transaction: each row checked and added to the digest of the stored state as it came, and
    // kept, so that the loaders take their rows from it instead of reading again. A table refused
    // (too many rows, a row the model cannot hold) is refused when a loader asks for it, as a read
    // would refuse it. Any change of the database since (this program's or another's) sets the
    // read aside: reads go to the tables again. On a server it reads nothing and changes nothing.
    class StoredStateRead {
    public:
        explicit StoredStateRead(TDMGeral& module);
        ~StoredStateRead();
        StoredStateRead(const StoredStateRead&) = delete;
        StoredStateRead& operator=(const StoredStateRead&) = delete;

    private:
        friend class TDMGeral;
        struct Table {
            std::vector<QVariantList> rows;   // those within the model's capacity
            qint64 count = 0;                 // every row the table holds
            std::optional<QString> refusal;   // the first row refused, in the keeper's words
        };
        // Whether the database is still as it was read (a connection of the same run, no change).
        bool stillStored() const;
        qint64 dataVersion() const;

        TDMGeral& m_module;
        StoredStateRead* m_outer;
        sqlite3* m_connection = nullptr;
        qint64 m_changes = 0;
        qint64 m_dataVersion = 0;
        QHash<QString, Table> m_tables;
        QByteArray m_digest;
    };

    // Rewrites one table whole: every row deleted, then each appended row added, all in one
    // transaction (joined with an outer one when there is one). Not committed = nothing changed.
    class TableWriter {
    public:
        TableWriter(TDMGeral& module, Alias alias, const QString& tableOrFileName);
        ~TableWriter();
        TableWriter(const TableWriter&) = delete;
        TableWriter& operator=(const TableWriter&) = delete;
        // Values in the table's column order; a QDate is stored as its day (null = empty). A row
        // the loaders would refuse is refused here, and the transaction then changes nothing.
        void append(const QVariantList& values);
        void commit();

    private:
        SqlTransaction m_transaction;

        QSqlDatabase m_db;                                // on a server: its connection
        std::unique_ptr<ServerRowBatch> m_serverRows;    // on a server: every row, sent at commit
        QSqlQuery m_insert;                               // another driver: the insert, row by row
        std::unique_ptr<SqliteStatement> m_rows;          // on SQLite: the insert, straight to the engine
        TDMGeral& m_module;
        Alias m_alias;
        QVariantList m_storable;                   // a row as stored, kept between rows
        int m_columns = 0;
        QString m_table;
        QString m_label;   // the table as the keeper reads it in messages
        QString m_file;
        TableSchema::Kind m_kind;
    };

    // --- the statements of the program ---

    QSqlQuery selectAllHist();
    QSqlQuery selectAllBasico();
    // A roster with each member's personnel data (number, rank, name, counts, absence, days).
    QSqlQuery selectRosterWithPersonnel(const QString& rosterFileName);
    QSqlQuery selectBasicoByNum(const QString& num);
    QSqlQuery selectBasicoByName(const QString& part);
    QSqlQuery selectBasicoByAbsenceKind(const QString& kind);   // "P" or "R"
    QSqlQuery selectBasicoWithAbsence();                        // every soldier with P or R
    QSqlQuery selectHistWithSoldier(const QString& num);
    QSqlQuery searchHist(const HistSearch& search);
    // These three check every history row first: a row whose day is no day would be taken or kept
    // by its text, not by its day.
    QSqlQuery selectHistFrom(const QDate& day);
    int deleteHistFrom(const QDate& day);
    int countHist();   // the records stored
    int deleteHistBefore(const QDate& day);
    void zeroRosterCounts(int serviceCode);
    void insertRosterRow(int serviceCode, const QString& num, int pt, int vm);
    // Empties Sv1 to Sv6, Sv, Hist and Basico, in this order (the start of a reset).
    void emptyTablesForReset();

    // The condition that finds a soldier number alone, first, in the middle or last in a history
    // number list, and its four bound values.
    static QString soldierCondition();
    static QVariantList soldierPatterns(const QString& num);

private:
    QSqlQuery run(Alias alias, const QString& sql, const QVariantList& values);
    QString connectionName(Alias alias) const;
    QString databaseFile(Alias alias) const;
    void requireSoundHistory();
    // A table written other than whole: on a server, its next whole write is not checked.
    void forgetReadMark(const QString& table);

    QSqlDatabase openServer(const QString& name, bool requireUnit);
    bool unitExistsOn(const QSqlDatabase& db, QString& refusal) const;

    // The rows kept by the live StoredStateRead for a read of `table` of `alias` limited to
    // `capacity`, or null when they must be read (throws the refusal a read would give).
    const std::vector<QVariantList>* keptRows(Alias alias, const TableSchema::Table& table, int capacity);
    // The data alias's connection closes or opens: no live StoredStateRead serves any longer.
    void setStoredReadAside();

    QString m_folders[2];
    QString m_connectionPrefix;
    StoredStateRead* m_storedRead = nullptr;
    ServerAddress m_server;
};
