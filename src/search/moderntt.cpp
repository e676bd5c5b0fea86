// moderntt.cpp: the bucketed entries of the modern search in the memory of
// the transposition tables. A slot's move word keeps the classic table's
// age bits at 0, so the classic search reads every modern slot as empty,
// and its key carries a salt, so the modern one never takes a classic slot
// for its own. The upper word holds score (16 bits), depth and age.
#include "search/moderntt.h"

#include "board/score.h"
#include "search/hash.h"

// constants

constexpr uint32_t MOVE_BITS = 0xf8007fffu;   // the bits a move word uses
constexpr int      BOUND_SHIFT = 15;
constexpr uint32_t FOREIGN_BITS = 0x07fe0000u; // the classic slot's age: never set in a modern slot
constexpr HashKey  MODERN_SALT = 0x9e3779b97f4a7c15ull;
constexpr HashKey  CASTLE_MIX = 0xd1b54a32d192ed03ull;
constexpr HashKey  PASSANT_MIX = 0x8cb92ba72f3d8dd7ull;
constexpr int      STORED_MATE = 32000;        // a mate in n plies is stored as +-(32000 - n)
constexpr int      STORED_MATE_LIMIT = 31000;  // beyond this a stored score is a mate
constexpr int      STORED_TABLE = 31000;       // an endgame-table win n plies away is stored as +-(31000 - n)
constexpr int      STORED_LIMIT = 30000;       // other scores are clipped to +-this
constexpr int      AGE_WEIGHT = 8;             // depth plies one move of age is worth

// functions

HashKey modernKey(const Position& pos) {
    HashKey k = pos.hashKey ^ MODERN_SALT ^ (HashKey(pos.castleRights) * CASTLE_MIX);
    // a double pawn step may leave an en-passant capture
    Move last = lastMoveMade(pos);
    if (movePiece(last) == PAWN && !(last & PROMOTION) && (moveFrom(last) ^ moveTo(last)) == 16)
        k ^= HashKey(squareFile(moveTo(last)) + 1) * PASSANT_MIX;
    return k;
}

// The bucket is found by the position's own key, so the classic table's
// prefetch of a child (by the key after the move) loads it too; the full
// key only checks the slot.
static inline TransSlot* bucketOf(const Position& pos) {
    return &hashTable[pos.sideToMove][uint32_t(pos.hashKey) & hashIndexMask & ~uint32_t(MODERN_TT_BUCKET - 1)];
}

// Mates and table wins count from the node, as they are found.
static inline int encodeScore(int s, int ply) {
    if (s > MATE_THRESHOLD) return STORED_MATE - (MATE_SCORE - (s + ply));
    if (s < -MATE_THRESHOLD) return -STORED_MATE + (MATE_SCORE + (s - ply));
    if (isTableScore(s) && s > 0) return STORED_TABLE - (TABLE_WIN_SCORE - (s + ply));
    if (isTableScore(s)) return -STORED_TABLE + (TABLE_WIN_SCORE + (s - ply));
    return s > STORED_LIMIT ? STORED_LIMIT : s < -STORED_LIMIT ? -STORED_LIMIT : s;
}

static inline int decodeScore(int v, int ply) {
    if (v > STORED_MATE_LIMIT) return MATE_SCORE - (STORED_MATE - v) - ply;
    if (v < -STORED_MATE_LIMIT) return -MATE_SCORE + (STORED_MATE + v) + ply;
    if (v > STORED_LIMIT) return TABLE_WIN_SCORE - (STORED_TABLE - v) - ply;
    if (v < -STORED_LIMIT) return -TABLE_WIN_SCORE + (STORED_TABLE + v) + ply;
    return v;
}

static inline int slotDepth(uint64_t data) { return int(int8_t((data >> 40) & 255)); }
static inline uint32_t slotAge(uint64_t data) { return uint32_t(data >> 32) & 255; }

bool modernProbe(const Position& pos, HashKey key, ModernEntry* hit) {
    TransSlot* b = bucketOf(pos);
    for (int i = 0; i < MODERN_TT_BUCKET; i++) {
        uint64_t data = b[i].data.load(std::memory_order_relaxed);
        uint64_t check = b[i].keyCheck.load(std::memory_order_relaxed);
        if ((check ^ data) != key || (uint32_t(data) & FOREIGN_BITS)) continue;
        uint32_t word = uint32_t(data);
        hit->move = word & MOVE_BITS;
        hit->bound = int((word >> BOUND_SHIFT) & 3);
        hit->depth = slotDepth(data);
        hit->score = decodeScore(int(int16_t(data >> 48)), pos.ply);
        return hit->bound != 0;
    }
    return false;
}

void modernStore(const Position& pos, HashKey key, int depth, int score, int bound, Move move) {
    TransSlot* b = bucketOf(pos);
    const uint32_t age = hashGeneration() & 255;
    TransSlot* target = nullptr;
    int worst = 1 << 30;
    for (int i = 0; i < MODERN_TT_BUCKET; i++) {
        uint64_t data = b[i].data.load(std::memory_order_relaxed);
        uint64_t check = b[i].keyCheck.load(std::memory_order_relaxed);
        bool own = !(uint32_t(data) & FOREIGN_BITS);
        if (own && (check ^ data) == key) {
            // the same position: a shallower result of this move keeps the deeper one's
            if (bound != BOUND_EXACT && slotAge(data) == age && depth + 3 < slotDepth(data)) return;
            if (move == 0) move = uint32_t(data) & MOVE_BITS;
            target = &b[i];
            break;
        }
        int worth = !own || ((uint32_t(data) >> BOUND_SHIFT) & 3) == 0
                        ? -(1 << 20)
                        : slotDepth(data) - AGE_WEIGHT * int((age - slotAge(data)) & 255);
        if (worth < worst) worst = worth, target = &b[i];
    }
    if (depth > 127) depth = 127;
    if (depth < -128) depth = -128;
    uint64_t data = uint64_t(move | uint32_t(bound) << BOUND_SHIFT)
                  | uint64_t(age) << 32 | uint64_t(uint8_t(int8_t(depth))) << 40
                  | uint64_t(uint16_t(int16_t(encodeScore(score, pos.ply)))) << 48;
    target->keyCheck.store(key ^ data, std::memory_order_relaxed);
    target->data.store(data, std::memory_order_relaxed);
}
