#pragma once
// Registers the fee window and the general receipt under their form names ("feesfrm",
// "receipt"); start-up calls it.
void registerFeesForms();
