#pragma once
// The command line never waits for an answer: a question the window asks before a loss is
// answered by a flag. Without it, the question goes to standard error with the flag that says
// yes, and the answer is No (the command then ends refused, with nothing changed).

#include "CliSupport.h"

#include <QString>
#include <functional>

namespace Cli {

inline std::function<bool(const QString&)> answeredBy(bool given, const QString& flag)
{
    return [given, flag](const QString& question) {
        if (given)
            return true;
        err(question);
        err(QStringLiteral("Nada foi alterado. Para confirmar, repita o comando com %1.").arg(flag));
        return false;
    };
}

}
