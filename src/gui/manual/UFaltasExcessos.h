#pragma once
// The count problems a verification of the manual grid finds (a service with too few or too many
// soldiers on a day), all in one window, with the texts the keeper knows, instead of one message
// box per cell.

#include "common/FormWindow.h"

#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

class TFFaltasExcessos : public FormWindow {
    Q_OBJECT
public:
    TFFaltasExcessos(const QStringList& messages, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QListWidget* ListBox1 = nullptr;   // one line per message, in the order found
    QPushButton* BFechar = nullptr;    // "Fechar"
};

// Shows the window modally when there is any message.
void ShowCountProblems(const QStringList& messages, QWidget* parent);
