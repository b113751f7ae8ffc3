#pragma once

namespace inkhaven::testing {

// From now on every item model of the program (a class of the inkhaven namespace) that is made
// with a parent runs under QAbstractItemModelTester in fatal mode: a broken rule of Qt's model
// contract ends the test program at once. A model is taken on once it is whole: when the event
// loop next runs or when testNewModels() is called, whichever comes first.
void testEveryModel();
// Takes on the models made since the last look; the window fixture calls it at each step of a
// test, so that a model is watched before the test acts on it.
void testNewModels();

} // namespace inkhaven::testing
