#pragma once
// Spreadsheets of the board "Quadro das Escalas" and of the membership lists (items 8 and 9 of
// "Manutenção"), written as every spreadsheet is (CsvExport.h).

#include "CsvExport.h"

#include "queries/MembershipReport.h"
#include "queries/ServiceBoard.h"

namespace Csv {

// The board as shown: "Nº" and the name of every column that has a service (codes 20 to 30
// included), then a line per soldier with "S" where he is in the service's roster.
Table BoardTable(const ServiceBoard& board);

// "Nº", "Posto/Graduação", "Nome", then a line per number of the list (rank and name empty for a
// number nobody is registered under); the captions alone when the list is empty.
Table MembershipTable(const MembershipReport& report);

}
