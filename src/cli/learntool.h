// learntool.h: the owner's tools for learn files: `learn show` prints the
// records as text, `learn merge` puts several files together into one.
#pragma once

// functions

// zorvik learn show [FILE] | zorvik learn merge A.lrn B.lrn ... --out OUT.lrn;
// programDir is the executable's folder, where show finds the engine's own
// learn file when it is given none.
extern int learnCommand(int argc, char** argv, const char* programDir);
