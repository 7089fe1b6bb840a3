/*
 * Builds a board of soldiers by services from a freshly loaded register, service table and
 * rosters. Column 0 holds the number and column n holds service code n, marked when that roster
 * lists the soldier. NarrowServiceBoard lays a board out again on chosen codes, and ColumnsInUse
 * says how far a board must be shown. The Build functions reload the model before reading
 * Global(), so they reflect what is stored at that moment.
 */
#include "ServiceBoard.h"

#include "data/UGlobal.h"

#include <algorithm>

namespace {

bool registeredSoldier(const QString& num)
{
    // The register is read up to its first empty number, as the other scans here do.
    const std::vector<SoldierRecord>& soldiers = Global().SoldierTable;
    for (int i = 1; i <= Capacity::Soldiers && !soldiers[i].Num.isEmpty(); ++i)
        if (soldiers[i].Num == num)
            return true;
    return false;
}

void loadModel()
{
    // The register, services and rosters are all reloaded before any board reads them.
    LoadSoldiers();
    LoadServices();
    LoadAllRosters();
}

}

// Numeric texts sort before non-numeric ones; numbers compare by value and the rest as text. For
// example, "9" comes before "10", which comes before "A1". Blanks are dropped only for the numeric
// test.
bool NumberBefore(const QString& a, const QString& b)
{
    bool aNumeric = false;
    bool bNumeric = false;
    const qlonglong x = a.trimmed().toLongLong(&aNumeric);
    const qlonglong y = b.trimmed().toLongLong(&bNumeric);
    if (aNumeric != bNumeric)
        return aNumeric;
    if (aNumeric)
        return x < y;
    return a < b;
}

int ColumnsInUse(const ServiceBoard& board)
{
    // At least ShownColumns are shown. The scan runs from the right and stops at the first column
    // with a header or any filled cell. For example, if column 20 is the rightmost used one, the
    // result is 21.
    int last = ServiceBoard::ShownColumns - 1;
    for (int column = ServiceBoard::Columns - 1; column > last; --column) {
        bool used = !board.headers[column].isEmpty();
        for (size_t r = 0; !used && r < board.rows.size(); ++r)
            used = !board.rows[r][column].isEmpty();
        if (used)
            last = column;
    }
    return last + 1;
}

ServiceBoard BoardOfSoldiers(const QStringList& nums)
{
    const GlobalModel& g = Global();
    ServiceBoard board;
    for (const QString& num : nums) {
        // Empty and unregistered numbers are skipped; a number given twice yields two rows.
        if (num.isEmpty() || !registeredSoldier(num))
            continue;
        ServiceBoard::Line row{};
        row[0] = num;
        for (int code = 1; code <= Capacity::Services; ++code) {
            const ServiceRecord& service = g.ServiceTable[code];
            if (service.Descr.isEmpty())
                continue;
            // Headers are filled inside the soldier loop, so a board with no soldiers has no
            // headers.
            board.headers[code] = service.Descr;
            if (g.Grades[code].lists(num))
                row[code] = MemberMark;
        }
        board.rows.push_back(row);
    }
    // The stable sort keeps the given order among numbers that compare equal.
    std::stable_sort(board.rows.begin(), board.rows.end(),
                     [](const ServiceBoard::Line& a, const ServiceBoard::Line& b) { return NumberBefore(a[0], b[0]); });
    return board;
}

ServiceBoard BuildServiceBoard(const QStringList& nums)
{
    loadModel();
    return BoardOfSoldiers(nums);
}

ServiceBoard BuildFullServiceBoard()
{
    loadModel();
    QStringList everyone;
    const std::vector<SoldierRecord>& soldiers = Global().SoldierTable;
    for (int i = 1; i <= Capacity::Soldiers && !soldiers[i].Num.isEmpty(); ++i)
        everyone << soldiers[i].Num;
    return BoardOfSoldiers(everyone);
}

ServiceBoard NarrowServiceBoard(const ServiceBoard& full, QList<int> codes)
{
    // Sorting and removing duplicates puts the columns in ascending code order, whatever order the
    // codes were chosen in.
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    ServiceBoard narrow;
    int column = 0;
    for (int code : codes)
        if (code >= 1 && code <= Capacity::Services && column < Capacity::Services)
            narrow.headers[++column] = full.headers[code];
    for (const ServiceBoard::Line& row : full.rows) {
        ServiceBoard::Line kept{};
        kept[0] = row[0];
        bool member = false;
        int c = 0;
        for (int code : codes) {
            if (code < 1 || code > Capacity::Services)
                continue;
            kept[++c] = row[code];
            // Only a column with a header counts, as the rows are kept.
            member = member || (!row[code].isEmpty() && !full.headers[code].isEmpty());
        }
        // A soldier with no mark under any chosen, headed service is dropped from the narrow
        // board.
        if (member)
            narrow.rows.push_back(kept);
    }
    return narrow;
}

QList<int> MarkedServiceCodes()
{
    QList<int> codes;
    for (int code = 1; code <= Capacity::Services; ++code)
        if (Global().ServiceTable[code].Marca == MemberMark)
            codes << code;
    return codes;
}
