#pragma once

// The four integers through which the scenes talk to each other. They live for the whole
// process and are never saved: every launch starts from the values below.

// Sound setting: 1 = sound on, 0 = off.
extern int MUSIC;
// Routing code the loading screen reads: 1 car selection, 2 car wash, 3 photo.
extern int LEVELNO;
// The selected car, 1 to 5; 0 until the player first picks one.
extern int CARNO;
// Number of the latest snapshot; names the snapshot file. Start-up sets it to the highest
// number already in the writable directory, and each save takes the next number no file has.
extern int SNAP;

// Sets the four globals back to their launch values and forgets the run's washed cars
// (shell::RunRecord): a new launch, or a test.
void resetGlobals();
