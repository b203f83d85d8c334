// Built with AVX2 where the build has it (see CMakeLists.txt); called only on
// processors that have it.
#include "budget/MoneySweepKernel.h"

bool money_sweep::SweepAvx2(const TSweepInput& Input, TSweepHost& Host, TSweepEnd& End) {
    return TKernel<4>(Input, Host).Run(End);
}
