#pragma once
// ravelha-cli trocas [--de DD/MM/AA [--ate DD/MM/AA]] [--numero NUM] [--servicos COD,...]
// [--pdf ARQUIVO] [--csv ARQUIVO]: the swaps recorded, as the window "Trocas de Serviço" lists them,
// one line per swap with its columns separated by " | ".

#include <QString>
#include <QStringList>

namespace Cli {

int RunSwapLog(const QStringList& arguments);
QString SwapLogUsage();

}
