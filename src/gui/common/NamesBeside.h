#pragma once
// A soldier's rank and name one glance away from the numbers a view shows: the hint of an item
// that holds numbers names them, and a line under the view names the soldiers of its current
// item (current line or cell). A number of nobody in the register says so. The names are read
// from the stored register, so a soldier registered meanwhile is named at once.

#include "data/SoldierNames.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QAbstractItemView;
class QLabel;
class QLineEdit;
class QModelIndex;
class QWidget;

class NamesBeside : public QObject {
    Q_OBJECT
public:
    // The numbers an item holds, separated by blanks ("11 12"); empty for an item of no soldier.
    using NumbersOf = std::function<QString(const QModelIndex& index)>;

    // Attaches to the view (after its model is set); `line` may be null.
    NamesBeside(QAbstractItemView* view, QLabel* line, NumbersOf numbersOf);

    // "11 (Cb Lemos), 12 (Cb Magalhães)" of an item; empty for an item of no soldier.
    QString namesAt(const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCurrent(bool readRegister);
    QString namesWith(const std::optional<SoldierNames>& names, const QModelIndex& index) const;

    QPointer<QAbstractItemView> m_view;
    QPointer<QLabel> m_line;
    NumbersOf m_numbersOf;
    std::optional<SoldierNames> m_names;   // the register at the last reading
};

// The line under a view that names the soldiers of its current item.
QLabel* NewNamesLine(const QString& objectName, QWidget* parent);

// A box where the keeper types one soldier number: its hint and `line` name the soldier as typed.
void NameTypedNumber(QLineEdit* box, QLabel* line);

// The first blank-separated word of a text (a list line that starts with the number).
QString FirstWord(const QString& text);
