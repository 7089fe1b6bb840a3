/*
 * Shows in one modal dialog every count problem that a verification returns, one line per message,
 * under a fixed caption and above a "Fechar" button. The list is sized from the messages, and
 * ShowCountProblems opens the window only when there is at least one message.
 */
#include "UFaltasExcessos.h"

#include "common/Controls.h"
#include "common/ModalWindows.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QVBoxLayout>

TFFaltasExcessos::TFFaltasExcessos(const QStringList& messages, QWidget* parent)
    : FormWindow(QStringLiteral("004"), parent)
{
    setObjectName(QStringLiteral("FFaltasExcessos"));
    setWindowTitle(QStringLiteral("Faltas e Excessos na Grade de Serviços"));
    Label1 = Named<QLabel>(QStringLiteral("Label1"),
                           QStringLiteral("A verificação encontrou militares a menos ou a mais nestes dias e serviços:"),
                           this);
    ListBox1 = Named<QListWidget>(QStringLiteral("ListBox1"), this);
    ListBox1->addItems(messages);
    BFechar = Named<QPushButton>(QStringLiteral("BFechar"), QStringLiteral("Fechar"), this);
    // As the default button, "Fechar" is activated by Enter and closes the window through accept.
    BFechar->setDefault(true);
    BFechar->setMinimumSize(120, 32);

    // Wide enough for the longest line, tall enough for a week of six services, within 1024x768.
    const QFontMetrics metrics(ListBox1->font());
    int widest = 0;
    for (const QString& message : messages)
        widest = qMax(widest, metrics.horizontalAdvance(message));
    // Width is the widest message plus 40 pixels, capped at 900.
    ListBox1->setMinimumWidth(qMin(widest + 40, 900));
    // Room for one line more than the messages, at most 16 lines. For example, 5 messages give 6
    // lines and 30 messages give 16, plus 12 pixels.
    ListBox1->setMinimumHeight(qMin(int(messages.size()) + 1, 16) * metrics.height() + 12);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BFechar);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->addWidget(Label1);
    layout->addWidget(ListBox1, 1);
    layout->addLayout(buttons);

    connect(BFechar, &QPushButton::clicked, this, &QDialog::accept);
}

void ShowCountProblems(const QStringList& messages, QWidget* parent)
{
    if (messages.isEmpty())
        return;
    // The window lives on the stack, so it is destroyed when ShowModal returns.
    TFFaltasExcessos window(messages, parent);
    ShowModal(window);
}
