/*
 * Builds the "Consultas" tab as a column of five clickable menu items, numbered 1 to 5, stacked
 * from the top with wide margins. The items are public fields, and this constructor connects none
 * of their clicks itself.
 */
#include "ConsultasPage.h"

#include "common/ClickableLabel.h"

#include <QVBoxLayout>

ConsultasPage::ConsultasPage(QWidget* parent) : QWidget(parent)
{
    Label33 = MenuItem(QStringLiteral("Label33"), QStringLiteral("1.  Consultas ao Arquivo Histórico dos Serviços"),
                       QString(), this);
    Label34 = MenuItem(QStringLiteral("Label34"),
                       QStringLiteral("2.  Quantidades de Serviços tirados pelos militares em determinado tempo "),
                       QString(), this);
    Label9 = MenuItem(QStringLiteral("Label9"),
                      QStringLiteral("3.  Relações dos militares que concorrem a cada um dos Serviços."), QString(), this);
    LabelEquilibrio = MenuItem(QStringLiteral("LabelEquilibrio"),
                               QStringLiteral("4.  Equilíbrio das escalas e auditoria dos pontos"), QString(), this);
    LabelTrocas = MenuItem(QStringLiteral("LabelTrocas"), QStringLiteral("5.  Trocas de serviço registradas"),
                           QString(), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->setSpacing(18);
    // The order of this list is the order on screen, and it matches the numbers written in the
    // captions.
    for (ClickableLabel* item : {Label33, Label34, Label9, LabelEquilibrio, LabelTrocas})
        layout->addWidget(item);
    // The stretch keeps the items packed at the top however tall the tab grows.
    layout->addStretch();
}
