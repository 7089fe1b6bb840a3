#include "NamesBeside.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>

namespace {

// The register as stored. One that cannot be read gives no names at all rather than calling every
// number nobody's, and does not stop the window: the operation that reads it next says why.
std::optional<SoldierNames> storedNames()
{
    try {
        return SoldierNames::FromStore();
    } catch (...) {
        return std::nullopt;
    }
}

}

NamesBeside::NamesBeside(QAbstractItemView* view, QLabel* line, NumbersOf numbersOf)
    : QObject(view), m_view(view), m_line(line), m_numbersOf(std::move(numbersOf))
{
    view->viewport()->installEventFilter(this);
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showCurrent(true); });
    QAbstractItemModel* model = view->model();
    // A new content may name soldiers registered meanwhile; a typed cell only needs the names held.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { showCurrent(true); });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { showCurrent(true); });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { showCurrent(true); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { showCurrent(true); });
    connect(model, &QAbstractItemModel::dataChanged, this, [this] { showCurrent(false); });
}

QString NamesBeside::namesWith(const std::optional<SoldierNames>& names, const QModelIndex& index) const
{
    if (!names || !index.isValid())
        return QString();
    return names->listWithNames(m_numbersOf(index));
}

QString NamesBeside::namesAt(const QModelIndex& index)
{
    m_names = storedNames();
    return namesWith(m_names, index);
}

void NamesBeside::showCurrent(bool readRegister)
{
    if (!m_line || !m_view)
        return;
    const QModelIndex current = m_view->currentIndex();
    if (readRegister && current.isValid())
        m_names = storedNames();
    m_line->setText(namesWith(m_names, current));
}

bool NamesBeside::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && m_view && watched == m_view->viewport()) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString names = namesAt(m_view->indexAt(help->pos()));
        // An item of no soldier keeps the hint it has of its own (a column's whole caption...).
        if (!names.isEmpty()) {
            QToolTip::showText(help->globalPos(), names, m_view->viewport());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QLabel* NewNamesLine(const QString& objectName, QWidget* parent)
{
    auto* line = new QLabel(parent);
    line->setObjectName(objectName);
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->setWordWrap(true);
    return line;
}

void NameTypedNumber(QLineEdit* box, QLabel* line)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [box, line](const QString& text) {
        const QString num = text.trimmed();
        // "0" stands for nobody in the boxes of a swap: it names no soldier.
        const std::optional<SoldierNames> names =
            num.isEmpty() || num == QStringLiteral("0") ? std::nullopt : storedNames();
        const QString name = names ? names->rankAndName(num) : QString();
        box->setToolTip(name);
        if (line)
            line->setText(name);
    });
}

QString FirstWord(const QString& text)
{
    return NumbersIn(text).value(0);
}
