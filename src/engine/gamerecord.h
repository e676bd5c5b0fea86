// gamerecord.h: the game record appended at shutdown.
#pragma once

// functions

// Appends the game to the game record when it began at the standard start text.
extern void writeGameRecord();
