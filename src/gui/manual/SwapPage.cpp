/*
 * Builds the "Trocas Sv" tab as two side-by-side items, each a clickable heading over its own
 * group of controls: finding candidates for a duty on a day, and recording an exchange between
 * soldier A and soldier B. The constructor creates every control, gathers the controls of each
 * item into m_searchControls or m_swapControls, lays them out and hides both groups. After that,
 * showCandidateSearch and showSwap show one group and hide the other. The headings Label32 and
 * Label45 are in neither list, so they stay visible and remain the way into each item.
 */
#include "SwapPage.h"

#include "common/ClickableLabel.h"
#include "common/Controls.h"
#include "common/NamesBeside.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

SwapPage::SwapPage(QWidget* parent) : QWidget(parent)
{
    Label32 = MenuItem(QStringLiteral("Label32"), QStringLiteral("1. Troca de Serviço - achar um candidato ao serviço "),
                       QString(), this);
    Label43 = Named<QLabel>(QStringLiteral("Label43"), QStringLiteral("Dia"), this);
    Edit2 = Named<QLineEdit>(QStringLiteral("Edit2"), this);
    Label42 = Named<QLabel>(QStringLiteral("Label42"), QStringLiteral("Escolha o Serviço"), this);
    ComboBox1 = Named<QComboBox>(QStringLiteral("ComboBox1"), this);
    Button7 = Named<QPushButton>(QStringLiteral("Button7"), QStringLiteral("Listar"), this);
    Button8 = Named<QPushButton>(QStringLiteral("Button8"), QStringLiteral("Limpar"), this);
    Label44 = Named<QLabel>(QStringLiteral("Label44"), QStringLiteral("Candidatos"), this);
    ListBox3 = Named<QListWidget>(QStringLiteral("ListBox3"), this);
    LNomesCandidatos = NewNamesLine(QStringLiteral("LNomesCandidatos"), this);
    // The candidate list is tied to LNomesCandidatos, with each list line's text passed through
    // FirstWord.
    new NamesBeside(ListBox3, LNomesCandidatos, [](const QModelIndex& line) { return FirstWord(line.data().toString()); });
    // Every control of the search item except its heading, so that showing or hiding the item is a
    // single loop.
    m_searchControls = {Label43, Edit2, Label42, ComboBox1, Button7, Button8, Label44, ListBox3, LNomesCandidatos};

    Label45 = MenuItem(QStringLiteral("Label45"),
                       QStringLiteral("2. Troca de Serviço - efetivar a troca nos arquivos do Sistema"), QString(), this);
    Label46 = Named<QLabel>(QStringLiteral("Label46"), QStringLiteral("Sai  A"), this);
    Edit3 = Named<QLineEdit>(QStringLiteral("Edit3"), this);
    Label47 = Named<QLabel>(QStringLiteral("Label47"), QStringLiteral("Entra B"), this);
    Edit4 = Named<QLineEdit>(QStringLiteral("Edit4"), this);
    Label49 = Named<QLabel>(QStringLiteral("Label49"), QStringLiteral("Dia"), this);
    Edit5 = Named<QLineEdit>(QStringLiteral("Edit5"), this);
    Label48 = Named<QLabel>(QStringLiteral("Label48"), QStringLiteral("Escolha o Serviço"), this);
    ComboBox2 = Named<QComboBox>(QStringLiteral("ComboBox2"), this);
    Label50 = Named<QLabel>(QStringLiteral("Label50"), QStringLiteral("Computar Sv para"), this);
    GroupBox1 = Named<QGroupBox>(QStringLiteral("GroupBox1"), this);
    // RadioButton1 and RadioButton2 are children of GroupBox1, so they are shown and hidden with
    // it.
    GroupBox1->setToolTip(QStringLiteral("Se a troca for após a parada, computa-se o serviço para os dois militares"));
    RadioButton1 = Named<QRadioButton>(QStringLiteral("RadioButton1"), QStringLiteral("B"), GroupBox1);
    RadioButton2 = Named<QRadioButton>(QStringLiteral("RadioButton2"), QStringLiteral("A e B"), GroupBox1);
    RadioButton1->setChecked(true);
    // The layout is set on GroupBox1 itself, so the two choices sit in a row inside the box.
    auto* choice = new QHBoxLayout(GroupBox1);
    choice->addWidget(RadioButton1);
    choice->addWidget(RadioButton2);
    Button9 = Named<QPushButton>(QStringLiteral("Button9"), QStringLiteral("Executar"), this);
    LNomeA = NewNamesLine(QStringLiteral("LNomeA"), this);
    LNomeB = NewNamesLine(QStringLiteral("LNomeB"), this);
    NameTypedNumber(Edit3, LNomeA);
    NameTypedNumber(Edit4, LNomeB);
    // Unlike the search item, LNomeA and LNomeB are part of this group and are hidden along with
    // their number boxes.
    m_swapControls = {Label46, Edit3, LNomeA, Label47, Edit4, LNomeB, Label49, Edit5, Label48, ComboBox2, Label50,
                      GroupBox1, Button9};

    // Day and number boxes are capped in width, and the service lists get a minimum width, so they
    // keep a steady size in their grid columns.
    for (QLineEdit* day : {Edit2, Edit5})
        day->setMaximumWidth(110);
    for (QLineEdit* number : {Edit3, Edit4})
        number->setMaximumWidth(80);
    ComboBox1->setMinimumWidth(180);
    ComboBox2->setMinimumWidth(180);

    auto* search = new QGridLayout;
    search->addWidget(Label43, 0, 0);
    search->addWidget(Edit2, 0, 1);
    search->addWidget(Label42, 1, 0);
    search->addWidget(ComboBox1, 1, 1);
    search->addWidget(Button7, 2, 0);
    search->addWidget(Button8, 2, 1, Qt::AlignLeft);
    // The candidate caption, the list and the names line span all three columns, so they take the
    // item's full width.
    search->addWidget(Label44, 3, 0, 1, 3);
    search->addWidget(ListBox3, 4, 0, 1, 3);
    search->addWidget(LNomesCandidatos, 5, 0, 1, 3);
    // In the search grid, column 2 has nothing of its own, so any spare width goes there.
    search->setColumnStretch(2, 1);   // the boxes stay beside their captions

    auto* swap = new QGridLayout;
    swap->addWidget(Label46, 0, 0);
    swap->addWidget(Edit3, 0, 1);
    swap->addWidget(LNomeA, 0, 2);
    swap->addWidget(Label47, 1, 0);
    swap->addWidget(Edit4, 1, 1);
    swap->addWidget(LNomeB, 1, 2);
    swap->addWidget(Label49, 2, 0);
    swap->addWidget(Edit5, 2, 1);
    swap->addWidget(Label48, 3, 0);
    swap->addWidget(ComboBox2, 3, 1);
    swap->addWidget(Label50, 4, 0);
    swap->addWidget(GroupBox1, 4, 1);
    swap->addWidget(Button9, 5, 0, 1, 2, Qt::AlignLeft);
    // Column 2 holds LNomeA and LNomeB, so the names take the spare width while the number boxes
    // stay narrow.
    swap->setColumnStretch(2, 1);

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(Label32);
    left->addLayout(search);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(Label45);
    right->addLayout(swap);
    right->addStretch();
    // Both columns have stretch 1, so each item gets half of the width left after the 30-pixel
    // gap.
    columns->addLayout(left, 1);
    columns->addSpacing(30);
    columns->addLayout(right, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addLayout(columns, 1);

    // Both groups start hidden, so only the two headings are visible until one of them is chosen.
    for (QWidget* control : m_searchControls + m_swapControls)
        control->hide();
}

void SwapPage::showCandidateSearch()
{
    for (QWidget* control : m_swapControls)
        control->hide();
    for (QWidget* control : m_searchControls)
        control->show();
}

void SwapPage::showSwap()
{
    for (QWidget* control : m_searchControls)
        control->hide();
    for (QWidget* control : m_swapControls)
        control->show();
}
