// What every insertion shares: the refusal of a full table.
#pragma once

// True, after telling the user, when a table's counter is at the highest index a record can have:
// the insertion stops before it asks anything, and the counter stays.
bool RefuseFullTable(int counter);
