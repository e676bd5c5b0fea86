// notes.h: the engine's remarks for a human reader: the loading notes of the
// book and learn files, file errors, the repetition note. A WinBoard
// interface ignores lines that begin with "#", so there they go out as they
// are. A UCI interface reads every line of standard output as a command, and
// shows the rest to its user as noise, so there only a note that tells of a
// failure goes out, as an "info string" line.
#pragma once

// types

enum NoteStyle : int {
    NOTES_PLAIN = 0,   // as written ("# load learn file--> ...")
    NOTES_UCI = 1,     // failures only: "info string load learn file--> ... .... error: file spoiled"
};

// functions

// How the notes go out from now on; a note line begun is finished first.
extern void setNoteStyle(NoteStyle style);
// Prints (part of) a note; a note line may be built from several calls and
// ends with its newline. Only the command loop's thread prints notes.
extern void printNote(const char* format, ...) __attribute__((format(printf, 1, 2)));
