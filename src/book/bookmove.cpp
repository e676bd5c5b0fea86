// bookmove.cpp: placeholder until book move choice lands.
#include "book/bookmove.h"

Move chooseBookMove(int, int) { return 0; }
