#pragma once
// The duties a soldier is already rostered to on some days. Before he leaves the register or goes
// away for some days, the keeper is told of them, so that he can swap him out first ("Trocas Sv"):
// the history keeps his number on those duties whatever the register says.

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

// A Yes/No question put to the keeper; true is Yes.
using AskKeeper = std::function<bool(const QString& question)>;

struct RosteredDuty {
    QDate day;
    int code = 0;
    QString descr;
};

// The history records that list `num` among their numbers on the days from `from` on, up to `to`
// when it is valid, in day and service order.
std::vector<RosteredDuty> RosteredDutiesOf(const QString& num, const QDate& from, const QDate& to = QDate());

// "03/03/04  Serviço 3 (Cb Gda)"
QString RosteredDutyLine(const RosteredDuty& duty);

// The questions, naming the soldier as `who` ("24 (Cb SILVA)") and listing the duties.
QString ExcludeRosteredQuestion(const QString& who, const std::vector<RosteredDuty>& duties);
QString AbsenceRosteredQuestion(const QString& who, const QDate& start, const QDate& end,
                                const std::vector<RosteredDuty>& duties);

// "1 militar", "3 militares", "nenhum militar".
QString SoldiersCount(int count);

// "24 (Cb SILVA)": a soldier as the questions name him; the number alone without rank and name.
QString SoldierWho(const QString& num, const QString& pstGrd, const QString& nome);
