// weights.cpp: the hand-set weight table, the list of the table's fields,
// and the writer that prints a table as the source text the build reads
// back (design_weights.inc, tuned_weights.inc).
#include "eval/weights.h"

#include <cstdio>

// variables

#define FIELD(name, rows, group) {#name, offsetof(EvalWeights, name), int(sizeof(EvalWeights::name) / sizeof(int)), rows, group}

// Fitting groups: 1 material, 2 piece-square tables, 3 king tables, 4 pawn
// terms, 5 piece terms, 6 king safety; 0 is left as set (rules of rare
// endings, and terms another weight already spans).
const WeightField WeightFields[] = {
    FIELD(valueMg, 1, 1), FIELD(valueEg, 1, 1), FIELD(pstMg, 8, 2), FIELD(pstEg, 8, 2),
    FIELD(undefended, 1, 5), FIELD(defended, 1, 5), FIELD(attacker, 1, 5), FIELD(hanging, 1, 5),
    FIELD(secondHanging, 1, 5), FIELD(pawnAttacked, 1, 4), FIELD(isolatedSquare, 1, 4),
    FIELD(hangingSquare, 1, 5), FIELD(noPawns, 1, 4),
    FIELD(stopUnguarded, 1, 4), FIELD(doubledFirst, 1, 4), FIELD(doubledMore, 1, 4),
    FIELD(unsupportedFront, 1, 4), FIELD(unsupportedBehind, 1, 4), FIELD(blocked, 1, 4),
    FIELD(centreBlocked, 1, 4), FIELD(blockedByEnemy, 1, 4), FIELD(passedBlocked, 1, 4),
    FIELD(passedBase, 1, 4), FIELD(passedValue, 1, 4), FIELD(pathAttacked, 1, 4),
    FIELD(pathOccupied, 1, 4), FIELD(passedFirst, 1, 4), FIELD(passedRookBehind, 1, 4),
    FIELD(passedConnected, 1, 4), FIELD(passedGuarded, 1, 4), FIELD(unstoppable, 1, 4),
    FIELD(kingAtStop, 1, 4), FIELD(kingAtStopCentre, 1, 4), FIELD(edgeKingAhead, 1, 4),
    FIELD(frontPawn, 1, 4), FIELD(advance, 1, 4),
    FIELD(knightGuarded, 1, 5), FIELD(knightNearKing, 1, 5), FIELD(knightPawnBase, 1, 0),
    FIELD(knightOutpost, 1, 5), FIELD(outpost, 1, 5), FIELD(bishopSquare, 1, 0),
    FIELD(bishopPair, 1, 5), FIELD(bishopOutpost, 1, 5), FIELD(mobility, 3, 5),
    FIELD(xrayOwn, 1, 5), FIELD(xrayEnemy, 1, 5), FIELD(xrayKing, 1, 5),
    FIELD(rookFile, 1, 5), FIELD(rookHalfOpen, 1, 5), FIELD(rookOpen, 1, 5), FIELD(rookGuarded, 1, 5),
    FIELD(rookBackRank, 1, 5), FIELD(rookLastRank, 1, 5), FIELD(seventhBase, 1, 5),
    FIELD(seventhMinor, 1, 5), FIELD(seventhSecond, 1, 5), FIELD(rookPawnBase, 1, 0),
    FIELD(queenRookGuard, 1, 5), FIELD(queenSeventh, 1, 5), FIELD(queenBishopGuard, 1, 5),
    FIELD(queenFar, 1, 5), FIELD(tropismBase, 1, 5),
    FIELD(kingMg, 1, 3), FIELD(kingEg, 1, 3), FIELD(kingFile, 1, 3),
    FIELD(boxedAttacked, 1, 6), FIELD(boxed, 1, 6), FIELD(oneFree, 1, 6), FIELD(twoFree, 1, 6),
    FIELD(lonemate, 1, 0), FIELD(bnBase, 1, 0), FIELD(bnFree, 1, 0), FIELD(bnCorner, 1, 0),
    FIELD(bnEdge, 1, 0), FIELD(twoKnights, 1, 0), FIELD(twoKnightsFree, 1, 0), FIELD(loneDraw, 1, 0),
    FIELD(noQueenOne, 1, 6), FIELD(noQueenMore, 1, 6), FIELD(noPawnNear, 1, 6),
    FIELD(attackSquare, 1, 6), FIELD(attackBase, 1, 6), FIELD(ownFileOpen, 1, 6),
    FIELD(sideFileOpen, 1, 6), FIELD(noLinked, 1, 6), FIELD(oneLinked, 1, 6),
    FIELD(castledA, 1, 6), FIELD(castledH, 1, 6), FIELD(aSideLost, 1, 6), FIELD(hSideLost, 1, 6),
    FIELD(bothSidesLost, 1, 6), FIELD(weakDiagonal, 1, 6),
};
// Taken from the array itself, so a new FIELD entry is picked up by the tuner and the writer with
// no count to change. The entries must keep the order of the struct's members, because the writer
// prints them as designated initializers, which C++ requires in declaration order.
const int WeightFieldCount = int(sizeof(WeightFields) / sizeof(WeightFields[0]));

// functions

// One field's values: a two-level array as rows of braces, long rows
// broken every eight values.
static void writeField(FILE* out, const WeightField& field, const int* p) {
    // The name is the member's own spelling, made by FIELD's #name, so the printed designator
    // matches the struct.
    std::fprintf(out, "    .%s = ", field.name);
    if (field.count == 1) {
        std::fprintf(out, "%d,\n", p[0]);
        return;
    }
    // Values per innermost row: mobility has 9 ints in 3 rows, so 3; pstMg has 512 in 8, so 64.
    // rows must divide count exactly, or the braces would fall in the wrong places.
    int perRow = field.count / field.rows;
    std::fprintf(out, "{");
    for (int i = 0; i < field.count; i++) {
        int col = i % perRow;
        // A new row first closes the one before it, with the comma between them; at i = 0 there is
        // none to close. For mobility this happens at i = 0, 3 and 6.
        if (field.rows > 1 && col == 0) std::fprintf(out, "%s\n        {", i ? "}," : "");
        else if (i > 0) std::fprintf(out, ",");
        // Counted within the row, so each row of 64 breaks before columns 8, 16 and so on up to
        // 56, while an array of eight stays on one line.
        if (col > 0 && col % 8 == 0) std::fprintf(out, "\n        ");
        else if (col > 0) std::fprintf(out, " ");
        std::fprintf(out, "%d", p[i]);
    }
    // The last row is still open here, since rows are closed only when the next begins; a
    // two-level array therefore needs two braces.
    std::fprintf(out, field.rows > 1 ? "}},\n" : "},\n");
}

int writeWeights(FILE* out, const EvalWeights& w, const char* comment) {
    const int* v = weightInts(w);
    // The comment must be a single line, or its remainder would land in the initializer as code.
    // The braces carry no name or semicolon: weights.h supplies both around its #include.
    std::fprintf(out, "// %s\n{\n", comment);
    // Offsets are in bytes and v counts ints, hence the division: with 4-byte ints valueEg, at
    // byte 32, starts at v[8].
    for (int f = 0; f < WeightFieldCount; f++)
        writeField(out, WeightFields[f], v + WeightFields[f].offset / sizeof(int));
    // Output may wait in the stream's buffer, so a full disk may show only at the flush. The
    // stream stays open for the caller to close.
    return std::fprintf(out, "}\n") >= 0 && std::fflush(out) == 0;
}
