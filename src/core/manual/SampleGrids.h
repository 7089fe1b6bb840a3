#pragma once
// The two sample contents of the tab "Escalar Manual", for practice on the initial data set:
// "Carregar" fills the first four services' first three days with a grid that has mistakes to
// find (a soldier outside a roster, a number that is no soldier, a soldier without rest, too few
// soldiers); "Corrigir" fills the same cells with the grid put right.

#include "ManualDraft.h"   // TypedCells
#include "ManualGrid.h"

enum class SampleGrid { Carregar, Corrigir };

// Writes the sample's texts into rows 1 to 4, day columns 1 to 3, whatever the grid holds;
// other cells are left as they are.
void FillSampleGrid(ManualGrid& grid, SampleGrid which);

// Whether the sample would replace text the keeper typed: a cell it fills that he typed into, that
// holds text, and that the sample would change.
bool SampleReplacesTyping(const ManualGrid& grid, const TypedCells& typed, SampleGrid which);

// The cells the sample fills (service row from 0, day column from 0).
TypedCells SampleCells();

// The question asked before such a replacement.
QString SampleReplacesQuestion(SampleGrid which);
