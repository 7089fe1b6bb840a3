/*
 * Walks the tab through prepare, verify and commit. Between calls it keeps the prepared end day
 * and the last verified grid, and after each step it sets the ManualButtons the window shows.
 * verify needs an end day from prepare or resume, and commit needs a verification that stopped on
 * nothing; reset and a finished commit clear both.
 */
#include "ManualSession.h"

#include "data/CoreError.h"

ManualPreparation ManualSession::prepare(const QString& endText, const ManualGrid& current)
{
    ManualPreparation preparation = PrepareManualGrid(endText, current);
    if (!preparation.prepared())
        return preparation;
    m_end = preparation.end;
    // A new grid voids any earlier verification, so "Escalar" needs "Verificar" again.
    m_verified.reset();
    m_buttons.edit7 = true;
    m_buttons.button11 = true;
    m_buttons.label57 = true;
    m_buttons.grid = true;
    m_buttons.button10 = false;
    m_buttons.button12 = false;
    return preparation;
}

ManualVerification ManualSession::verify(const ManualGrid& grid)
{
    if (!m_end.isValid())
        throw CoreError(QStringLiteral("Prepare a Grade de Serviços antes de verificá-la."));
    m_verified.reset();
    m_buttons.messages = true;
    m_buttons.label57 = true;
    m_buttons.edit7 = true;
    ManualVerification verification = VerifyManualGrid(grid, m_end);
    switch (verification.stop) {
    case ManualVerification::Stop::Conflict:
    case ManualVerification::Stop::Stale:
        // Nothing verified is left to commit: "Escalar" goes too.
        m_buttons.button10 = true;
        m_buttons.button11 = false;
        m_buttons.button12 = false;
        break;
    case ManualVerification::Stop::Repeated:
        // The keeper corrects the cell and verifies again; nothing verified is left to commit.
        m_buttons.button12 = false;
        break;
    case ManualVerification::Stop::Empty:
        m_buttons.button11 = false;
        m_buttons.button12 = false;
        break;
    case ManualVerification::Stop::None:
        m_verified = verification.verified;
        m_buttons.button12 = true;
        m_buttons.button14 = true;
        break;
    }
    return verification;
}

ManualCommitOutcome ManualSession::commit(const ManualGrid& grid)
{
    if (!m_verified)
        throw CoreError(QStringLiteral("Clique em \"Verificar\" antes de escalar."));
    // On a commit that is not done, the verified grid is kept, but "Verificar" and "Escalar" are
    // switched off.
    const ManualCommitOutcome outcome = CommitManualGrid(*m_verified, grid);
    if (!outcome.done) {
        m_buttons.button11 = false;
        m_buttons.button12 = false;
        return outcome;
    }
    m_verified.reset();
    m_end = QDate();
    m_buttons.button11 = false;
    m_buttons.button14 = false;
    m_buttons.button12 = false;
    m_buttons.button10 = true;
    return outcome;
}

void ManualSession::reset()
{
    m_verified.reset();
    m_end = QDate();
    // Once any grid was prepared it stays shown after a reset; only that flag is carried over into
    // the fresh ManualButtons.
    const bool gridShown = m_buttons.grid;
    m_buttons = ManualButtons();
    m_buttons.grid = gridShown;
}

void ManualSession::resume(const QDate& end)
{
    m_verified.reset();
    m_end = end;
    // Starts from fresh buttons, so "Escalar", "Desfazer" and the messages are off whatever the
    // session showed before.
    m_buttons = ManualButtons();
    m_buttons.button10 = false;
    m_buttons.button11 = true;
    m_buttons.edit7 = true;
    m_buttons.label57 = true;
    m_buttons.grid = true;
}
