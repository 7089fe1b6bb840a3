/*
 * Helpers from which the history search and the swap log build their filter bars. They stack a
 * caption above a control, line up the day and number boxes with an optional extra control and the
 * two buttons, word the services chosen, run the chooser of services, and move focus to the field
 * a refusal names.
 */
#include "QueryFilters.h"

#include "data/UGlobal.h"
#include "manual/UEscolherSv.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QWidget* Captioned(const QString& caption, QWidget* control, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    // Zero margins let the captioned box line up with the plain controls beside it.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(caption, box));
    layout->addWidget(control);
    return box;
}

QHBoxLayout* FilterRow(QWidget* parent, QLineEdit* firstDay, QLineEdit* lastDay, QLineEdit* number, QWidget* extra,
                       QPushButton* services, QPushButton* search)
{
    auto* row = new QHBoxLayout;
    row->addWidget(Captioned(QStringLiteral("Data Início"), firstDay, parent));
    row->addWidget(Captioned(QStringLiteral("Data Fim"), lastDay, parent));
    row->addWidget(Captioned(QStringLiteral("Número "), number, parent));
    // A null `extra` is simply left out; the history search passes its group of day kinds here.
    if (extra)
        row->addWidget(extra);
    row->addStretch(1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(services);
    buttons->addWidget(search);
    row->addLayout(buttons);
    return row;
}

QString ChosenServicesLine(const QList<int>& codes)
{
    QStringList texts;
    for (int code : codes)
        texts << QString::number(code);
    return texts.isEmpty() ? QStringLiteral("Serviços: todos") : QStringLiteral("Serviços: ") + texts.join(QLatin1Char(','));
}

QList<int> AskServices(QWidget* parent)
{
    // The services are loaded before the chooser opens, and the choice is read only after
    // ChooseServices returns.
    LoadServices();
    ChooseServices(parent);
    return ChosenServices();
}

void FocusRefusedField(HistoryField field, QLineEdit* firstDay, QLineEdit* lastDay, QLineEdit* number)
{
    // Any field other than the first or last day falls through to the number box.
    QLineEdit* refused = field == HistoryField::FirstDay ? firstDay : field == HistoryField::LastDay ? lastDay : number;
    refused->setFocus();
    refused->selectAll();
}
