#pragma once
// The filter bar the history search and the swap log share: the first and last day, the number,
// the services chosen, the search button, and the field a refusal points the keeper to.

#include "queries/HistorySearch.h"

#include <QList>
#include <QString>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// A control with its caption above it.
QWidget* Captioned(const QString& caption, QWidget* control, QWidget* parent);

// The row of the filter: "Data Início", "Data Fim", "Número ", then `extra` (when given), and the
// services and search buttons one above the other at its right end.
QHBoxLayout* FilterRow(QWidget* parent, QLineEdit* firstDay, QLineEdit* lastDay, QLineEdit* number, QWidget* extra,
                       QPushButton* services, QPushButton* search);

// "Serviços: todos", or "Serviços: " and the codes chosen.
QString ChosenServicesLine(const QList<int>& codes);

// The services the keeper chooses in the chooser of services (all of them reloaded first).
QList<int> AskServices(QWidget* parent);

// Puts the keeper in the field a refusal names, its text selected.
void FocusRefusedField(HistoryField field, QLineEdit* firstDay, QLineEdit* lastDay, QLineEdit* number);
