#pragma once
// Registers the fee window, the general receipt and the permit fee calculator under their form
// names ("feesfrm", "receipt", "feetot"); start-up calls it.
void registerFeesForms();
