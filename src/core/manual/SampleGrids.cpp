/*
 * Holds two fixed 4-by-3 tables of cell texts and writes or compares them against the grid's first
 * four rows and first three day columns. SampleCells gives the same twelve cells as a TypedCells
 * set.
 */
#include "SampleGrids.h"

namespace {

// Rows 1 to 4 (services), day columns 1 to 3.
using Sample = const char* const[4][3];

constexpr Sample Carregar = {
    {"1", "4", "5"},
    {"11", "12", "6"},
    {"21 22 23", "24 25 26", "27 22 29"},
    {"36 3831", "39 30", "37 31 33"},
};

constexpr Sample Corrigir = {
    {"1", "4", "5"},
    {"13", "12", "11"},
    {"21 22 23", "24 25 26", "27 28 29"},
    {"36 38 31", "39 30 32", "37 33 34"},
};

const Sample& sampleOf(SampleGrid which)
{
    return which == SampleGrid::Carregar ? Carregar : Corrigir;
}

}

void FillSampleGrid(ManualGrid& grid, SampleGrid which)
{
    const Sample& sample = sampleOf(which);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c)
            grid.cell(r, c) = QString::fromUtf8(sample[r][c]);
    }
}

TypedCells SampleCells()
{
    TypedCells cells;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            cells.insert({r, c});
    return cells;
}

bool SampleReplacesTyping(const ManualGrid& grid, const TypedCells& typed, SampleGrid which)
{
    const Sample& sample = sampleOf(which);
    for (const QPair<int, int>& cell : SampleCells()) {
        // Cells the keeper never typed into are skipped, and so are rows the grid lacks. A typed
        // cell that is blank, or already equals the sample text, loses nothing.
        if (!typed.contains(cell) || cell.first >= grid.rows.size())
            continue;
        const QString& text = grid.rows.at(cell.first).cells[cell.second];
        if (!text.trimmed().isEmpty() && text != QString::fromUtf8(sample[cell.first][cell.second]))
            return true;
    }
    return false;
}

QString SampleReplacesQuestion(SampleGrid which)
{
    const QString button = which == SampleGrid::Carregar ? QStringLiteral("Carregar") : QStringLiteral("Corrigir");
    return QStringLiteral("\"%1\" escreve o conteúdo de exemplo nos três primeiros dias dos quatro primeiros "
                          "serviços, no lugar do que você digitou neles.\n\nSubstituir o que foi digitado?")
        .arg(button);
}
