#pragma once
// The saved settings of the scheduler window's calendar `calDemo`, handed to its ReadProperties
// when the window is built.
class PropertyBag;

const PropertyBag &calDemoSettings();
