// What every insertion shares: the refusal of a full table, the default format of a new text or
// field, and the label's place and size taken into its record.
#pragma once
#include <cstdint>

#include "runtime/Controls.h"

struct TextFormat;

// True, after telling the user, when a table's counter is at the highest index a record can have:
// the insertion stops before it asks anything, and the counter stays.
bool RefuseFullTable(int counter);

// The format of a new object for which no font was chosen, set on its label one property at a time
// and read back into its record: "Ms Sans Serif" at 9.75 points (the record keeps 10), bold, text
// colour 80008, transparent, no border, back colour 0.
void ApplyDefaultFormat(rt::Label& label, TextFormat& rec);

// The record's font, colours, back style and border on its label.
void ApplyRecordFormat(rt::Label& label, const TextFormat& rec);

// The label's Top, Left, Height and Width into the record; a size measured past the 16-bit range
// is stored at its end.
void StoreLabelPlace(rt::Label& label, TextFormat& rec);
