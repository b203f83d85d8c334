#include "budget/MoneySweepKernel.h"

bool money_sweep::SweepBaseline(const TSweepInput& Input, TSweepHost& Host, double& Falls) {
    return TKernel<2>(Input, Host).Run(Falls);
}
