/*
 * Keeps the one shared generator, whose seed is 0 until something sets it.
 */
#include "run/DrawSource.h"

TDrawSource& DrawSource() {
    static TDrawSource Instance;
    return Instance;
}
