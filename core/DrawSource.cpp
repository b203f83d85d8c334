/*
 * Keeps one generator for all callers, its DrawSeed 0 until set.
 */
#include "DrawSource.h"

TDrawSource& DrawSource() {
    static TDrawSource Instance;
    return Instance;
}
