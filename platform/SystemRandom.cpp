/*
 * Each call draws a double in [0, 1) from Qt's global generator.
 */
#include "SystemRandom.h"

#include <QRandomGenerator>

double SystemRandom::next() {
    return QRandomGenerator::global()->generateDouble();
}
