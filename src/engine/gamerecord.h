// gamerecord.h: the game record appended at shutdown.
#pragma once

// functions

// Appends the game to the game record when it began at the standard start
// text. 0 when the record could not be written (errno tells why), else 1.
extern int writeGameRecord();
