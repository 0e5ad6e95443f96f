// The soldiers' target searches take short cuts that never change their answer (a candidate no
// nearer than the best one so far is passed over before the costlier sight test); `actif` false
// runs the plain searches, for the tests that compare both.
#ifndef ORVANTIS_HEADERS_TRAMERRECHERCHE_H
#define ORVANTIS_HEADERS_TRAMERRECHERCHE_H
namespace recherches_rapides {
extern bool actif;
}
#endif
