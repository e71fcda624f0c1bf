#pragma once
// Registers the parcel repository window and the locators under their form names ("sblfrm");
// start-up calls it. A name not registered yet keeps its stand-in window, which the other windows'
// hops open meanwhile.
void registerParcelsForms();
