/*
 * Runs the sweep kernel on two-lane vectors, which need no AVX2.
 */
#include "budget/MoneySweepKernel.h"

bool money_sweep::SweepBaseline(const TSweepInput& Input, TSweepHost& Host, TSweepEnd& End) {
    return TKernel<2>(Input, Host).Run(End);
}
