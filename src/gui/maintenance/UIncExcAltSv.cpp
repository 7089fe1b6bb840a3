/*
 * Edits the service register. The radio buttons pick include, delete or change; the mode decides
 * which boxes are enabled and what Button1 does, and Button1 hands all seven boxes to
 * ServiceRegister::SaveService. In delete and change modes, typing a code fills the other boxes
 * from the global service table. m_filling marks the window's own text changes so that they do not
 * trigger that lookup. The listing at the right is rebuilt by Button4Click, which is called
 * directly on activation and after each save while Button4 stays hidden.
 */
#include "UIncExcAltSv.h"

#include "common/BusyCursor.h"
#include "common/Controls.h"
#include "common/Dialogs.h"
#include "common/Guarded.h"
#include "common/ModalWindows.h"
#include "data/UGlobal.h"
#include "maintenance/ServiceRegister.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Index 0 is empty so that caption i goes with Label i and Edit i.
const char* const BoxCaptions[] = {"", "Código", "Descrição", "Quantidade", "Prioridade",
                                   "Início do Serviço", "Final do Serviço", "Folga"};

// Blue, plain text and fixed height: used for the listing's title and for both of its columns.
QLabel* listingLabel(const QString& name, QWidget* parent)
{
    auto* label = Named<QLabel>(name, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

}

TFIncExcAltSv::TFIncExcAltSv(QWidget* parent) : FormWindow(QStringLiteral("018"), parent)
{
    setObjectName(QStringLiteral("FIncExcAltSv"));
    setWindowTitle(ServiceRegisterCaption);

    Label9 = Named<QLabel>(QStringLiteral("Label9"), QStringLiteral("Cadastro dos Serviços"), this);
    QFont title = Label9->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() + 4);
    Label9->setFont(title);
    Label9->setAlignment(Qt::AlignCenter);

    // Pointers to the members, so the loop assigns Edit1 to Edit7; index 0 is unused to match the
    // 1-based loop.
    QLineEdit** boxes[] = {nullptr, &Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7};
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->setVerticalSpacing(8);
    for (int i = 1; i <= 7; ++i) {
        Labels[i] = Named<QLabel>(QStringLiteral("Label%1").arg(i), QString::fromUtf8(BoxCaptions[i]), this);
        *boxes[i] = Named<QLineEdit>(QStringLiteral("Edit%1").arg(i), this);
        Labels[i]->setBuddy(*boxes[i]);
        Labels[i]->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // Box i sits on grid row i - 1, with its caption in column 0 and the box in column 1.
        fields->addWidget(Labels[i], i - 1, 0);
        fields->addWidget(*boxes[i], i - 1, 1);
    }
    Edit1->setMaximumWidth(60);
    Edit2->setMaxLength(Width::Descr);
    Edit2->setMaximumWidth(120);
    Edit3->setMaximumWidth(60);
    Edit4->setMaximumWidth(60);
    Edit5->setMaximumWidth(90);
    Edit6->setMaximumWidth(90);
    Edit7->setMaximumWidth(40);
    Edit5->setPlaceholderText(QStringLiteral("dd/mm/aa"));
    Edit6->setPlaceholderText(QStringLiteral("dd/mm/aa"));
    // The rest box is read-only and is filled only by the radio handlers.
    Edit7->setReadOnly(true);
    Edit7->setToolTip(QStringLiteral("1 = 24 h  ,  2 = 48 h "));
    Labels[7]->setToolTip(Edit7->toolTip());

    RadioGroup1 = Named<QGroupBox>(QStringLiteral("RadioGroup1"), this);
    RadioButton1 = Named<QRadioButton>(QStringLiteral("RadioButton1"), QStringLiteral("Incluir"), RadioGroup1);
    RadioButton2 = Named<QRadioButton>(QStringLiteral("RadioButton2"), QStringLiteral("Excluir"), RadioGroup1);
    RadioButton3 = Named<QRadioButton>(QStringLiteral("RadioButton3"), QStringLiteral("Alterar"), RadioGroup1);
    auto* radios = new QVBoxLayout(RadioGroup1);
    radios->addWidget(RadioButton1);
    radios->addWidget(RadioButton2);
    radios->addWidget(RadioButton3);

    Button1 = Named<QPushButton>(QStringLiteral("Button1"), QStringLiteral("Efetivar Inclusão"), this);
    Button2 = Named<QPushButton>(QStringLiteral("Button2"), QStringLiteral("Limpar"), this);
    Button3 = Named<QPushButton>(QStringLiteral("Button3"), QStringLiteral("Sair"), this);
    // Button4 stays hidden; its click handler is the listing refresh.
    Button4 = Named<QPushButton>(QStringLiteral("Button4"), QString(), this);
    Button4->hide();
    for (QPushButton* button : {Button1, Button2, Button3}) {
        button->setAutoDefault(false);
        button->setMinimumWidth(140);
    }

    // The free codes run across the whole window, on up to two lines, in a place kept for them:
    // the line is never cut, and showing or hiding it moves no field.
    Label8 = Named<QLabel>(QStringLiteral("Label8"), this);
    Label8->setWordWrap(true);
    Label8->setTextFormat(Qt::PlainText);
    Label8->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label8->setMinimumHeight(2 * Label8->fontMetrics().lineSpacing() + 4);
    QSizePolicy kept = Label8->sizePolicy();
    kept.setRetainSizeWhenHidden(true);
    kept.setVerticalPolicy(QSizePolicy::Fixed);
    Label8->setSizePolicy(kept);
    Label8->hide();

    ListingTitle = listingLabel(QStringLiteral("ListingTitle"), this);
    ListingTitle->setText(QStringLiteral("Relação dos Serviços"));
    QFont listingFont = ListingTitle->font();
    listingFont.setBold(true);
    ListingTitle->setFont(listingFont);
    ListingLeft = listingLabel(QStringLiteral("ListingLeft"), this);
    ListingRight = listingLabel(QStringLiteral("ListingRight"), this);

    // The form at the left, the listing at the right.
    auto* modeRow = new QHBoxLayout;
    modeRow->setSpacing(16);
    modeRow->addWidget(RadioGroup1);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    buttons->addStretch();
    modeRow->addLayout(buttons);
    modeRow->addStretch();

    auto* form = new QVBoxLayout;
    form->setSpacing(6);
    form->addLayout(fields);
    form->addSpacing(10);
    form->addLayout(modeRow);
    form->addStretch(1);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(24);
    columns->addWidget(ListingLeft);
    columns->addWidget(ListingRight);
    columns->addStretch();
    auto* listing = new QVBoxLayout;
    listing->setSpacing(6);
    listing->addWidget(ListingTitle);
    listing->addLayout(columns);
    listing->addStretch(1);

    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    body->addLayout(form);
    body->addSpacing(40);
    body->addLayout(listing);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(Label9);
    layout->addSpacing(10);
    layout->addLayout(body);
    layout->addSpacing(8);
    layout->addWidget(Label8);

    connect(RadioButton1, &QRadioButton::clicked, this, &TFIncExcAltSv::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &TFIncExcAltSv::RadioButton2Click);
    connect(RadioButton3, &QRadioButton::clicked, this, &TFIncExcAltSv::RadioButton3Click);
    connect(Edit1, &QLineEdit::textChanged, this, &TFIncExcAltSv::Edit1Change);
    connect(Button1, &QPushButton::clicked, this, &TFIncExcAltSv::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFIncExcAltSv::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFIncExcAltSv::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TFIncExcAltSv::Button4Click);
    // Focus-out of the quantity box is caught in eventFilter, so the box is checked when the
    // keeper leaves it.
    Edit3->installEventFilter(this);
    offerPersonnelLookup();
}

void TFIncExcAltSv::FormActivate()
{
    Guarded([this] {
        // Reloads the table before anything reads it, then resets the form and the listing.
        LoadServices();
        clearAll();
        Button4Click();
    });
}

void TFIncExcAltSv::enableBoxes(bool all, bool codeOnly)
{
    QLineEdit* boxes[] = {nullptr, Edit1, Edit2, Edit3, Edit4, Edit5, Edit6};
    for (int i = 1; i <= 6; ++i) {
        // For example, include or change enables all six boxes, delete enables only the code box,
        // and no mode disables all six.
        const bool on = all || (codeOnly && i == 1);
        boxes[i]->setEnabled(on);
        Labels[i]->setEnabled(on);
    }
    // The rest box is never editable; only its caption follows the mode.
    Edit7->setEnabled(false);
    Labels[7]->setEnabled(all);
}

void TFIncExcAltSv::setMode(Mode mode)
{
    m_mode = mode;
    const bool chosen = mode != Mode::None;
    Button1->setEnabled(chosen);
    Button2->setEnabled(chosen);
    Label8->setVisible(mode == Mode::Incluir);
    enableBoxes(mode == Mode::Incluir || mode == Mode::Alterar, mode == Mode::Excluir);
    // With no mode, Button1 keeps its last caption but is disabled.
    if (mode == Mode::Incluir)
        Button1->setText(QStringLiteral("Efetivar Inclusão"));
    else if (mode == Mode::Excluir)
        Button1->setText(QStringLiteral("Efetivar Exclusão"));
    else if (mode == Mode::Alterar)
        Button1->setText(QStringLiteral("Efetivar Alteração"));
    if (chosen)
        Edit1->setFocus();
}

void TFIncExcAltSv::clearAll()
{
    // Clearing Edit1 fires textChanged; m_filling keeps Edit1Change from reacting to it.
    m_filling = true;
    for (QLineEdit* box : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7})
        box->clear();
    m_filling = false;
    UntickChoices({RadioButton1, RadioButton2, RadioButton3});
    setMode(Mode::None);
}

void TFIncExcAltSv::RadioButton1Click()
{
    // Include mode proposes the free codes and the default start, end and rest before it enables
    // the boxes.
    Label8->setText(ServiceRegister::FreeCodesText(Global().ServiceTable));
    Edit5->setText(ServiceRegister::NewServiceStart);
    Edit6->setText(ServiceRegister::NewServiceEnd);
    Edit7->setText(ServiceRegister::RestShown);
    setMode(Mode::Incluir);
}

void TFIncExcAltSv::RadioButton2Click()
{
    setMode(Mode::Excluir);
}

void TFIncExcAltSv::RadioButton3Click()
{
    // Change mode shows the rest value as well, while the other boxes wait for a code.
    Edit7->setText(ServiceRegister::RestShown);
    setMode(Mode::Alterar);
}

void TFIncExcAltSv::showService(int code)
{
    const ServiceList& services = Global().ServiceTable;
    ServiceBoxes shown;
    // A code not in use leaves `shown` default-constructed, and that is what the boxes then show.
    // Edit1Change passes 0 for an invalid code.
    if (ServiceRegister::InUse(services, code))
        shown = ServiceRegister::BoxesOf(services[code], code);
    // m_filling covers these writes so that they are not taken for the keeper's typing.
    m_filling = true;
    Edit2->setText(shown.descr);
    Edit3->setText(shown.quant);
    Edit4->setText(shown.prio);
    Edit5->setText(shown.ini);
    Edit6->setText(shown.fim);
    m_filling = false;
}

void TFIncExcAltSv::Edit1Change(const QString& text)
{
    // Only delete and change look codes up. Empty text, as when the keeper clears the box, does
    // nothing.
    if (m_filling || (m_mode != Mode::Excluir && m_mode != Mode::Alterar) || text.isEmpty())
        return;
    // CodeOf gives no value for text that is not a valid code.
    const std::optional<int> code = ServiceRegister::CodeOf(text);
    if (!code) {
        // An invalid code first resets the boxes through code 0, then shows the error.
        showService(0);
        Dialogs::current().error(ServiceRegister::InvalidCodeMessage(text));
        return;
    }
    showService(*code);
}

void TFIncExcAltSv::Edit3Exit()
{
    const QString text = Edit3->text();
    // A blank quantity is not checked on leaving. Only a non-number is an error, while a number
    // above capacity only warns.
    if (text.trimmed().isEmpty())
        return;
    if (!ServiceRegister::WholeNumberOf(text))
        Dialogs::current().error(ServiceRegister::InvalidQuantityMessage(text));
    else if (ServiceRegister::AboveCapacity(text))
        Dialogs::current().message(ServiceRegister::CapacityWarning());
}

bool TFIncExcAltSv::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the box for another control of the window, not the window losing the focus.
    if (watched == Edit3 && event->type() == QEvent::FocusOut) {
        // ActiveWindowFocusReason means the window lost focus and PopupFocusReason means a popup
        // opened; neither is the keeper leaving the box, and a disabled box is not checked.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && Edit3->isEnabled())
            Edit3Exit();
    }
    return FormWindow::eventFilter(watched, event);
}

void TFIncExcAltSv::Button1Click()
{
    if (m_mode == Mode::None)
        return;
    // The window's mode maps one to one onto ServiceMode; None was ruled out above.
    const ServiceMode mode = m_mode == Mode::Incluir  ? ServiceMode::Incluir
                             : m_mode == Mode::Excluir ? ServiceMode::Excluir
                                                       : ServiceMode::Alterar;
    // All seven boxes go to the save as typed, including the read-only rest box.
    const ServiceBoxes boxes{Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text(),
                             Edit5->text(), Edit6->text(), Edit7->text()};
    Guarded([&] {
        ServiceSaveOutcome outcome;
        {
            // The busy pointer ends before any message below, so those messages show the ordinary
            // pointer.
            BusyCursor busy;
            outcome = ServiceRegister::SaveService(mode, boxes, AskBeforeLoss);
        }
        if (!outcome.saved) {
            // When the save is refused and returns the record already stored, that record replaces
            // the typed values, under m_filling.
            if (outcome.existing) {
                m_filling = true;
                Edit2->setText(outcome.existing->descr);
                Edit3->setText(outcome.existing->quant);
                Edit4->setText(outcome.existing->prio);
                Edit5->setText(outcome.existing->ini);
                Edit6->setText(outcome.existing->fim);
                m_filling = false;
            }
            // The keeper's own No needs no answer.
            if (!outcome.declined)
                Dialogs::current().message(outcome.message);
            return;
        }
        // A saved record may still carry a message; after it, the form and the listing are reset
        // to the new table.
        if (!outcome.message.isEmpty())
            Dialogs::current().message(outcome.message);
        clearAll();
        Button4Click();
    });
}

void TFIncExcAltSv::Button2Click()
{
    clearAll();
}

void TFIncExcAltSv::Button3Click()
{
    Label8->hide();
    close();
}

void TFIncExcAltSv::Button4Click()
{
    const ServiceList& services = Global().ServiceTable;
    // The lines of each column are joined with newlines into one plain-text label.
    ListingLeft->setText(ServiceRegister::LeftColumn(services).join(QLatin1Char('\n')));
    ListingRight->setText(ServiceRegister::RightColumn(services).join(QLatin1Char('\n')));
}

void OpenServiceRegister(QWidget* parent)
{
    TFIncExcAltSv window(parent);
    ShowModal(window);
}
