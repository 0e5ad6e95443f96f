// A test suite played in the generated campaign: the game is started once in the data tree for the
// whole suite, and afterwards the process is handed back as a program just started (working
// folder, level state, respawn windows, water, missing-file memory).
#ifndef ORVANTIS_TESTS_SUITECAMPAGNE_H
#define ORVANTIS_TESTS_SUITECAMPAGNE_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../tools/soak/Soak.h"
#include "EtatProcessus.h"
#include "FichiersAbsents.h"
#include "Headers.h"
#include "Mappeur.h"
#include "Tramer.h"
#include "eau.h"
#include "support/Sandbox.h"

namespace testsupport {

template <class Param>
class SuiteCampagne : public ::testing::TestWithParam<Param> {
 protected:
  static void SetUpTestSuite() {
    char cwd[4096];
    ancien_ = getcwd(cwd, sizeof cwd) ? cwd : ".";
    // Without a generated campaign the suite's cases skip themselves.
    if (!fileExists(std::string(ORVANTIS_DATA_DIR) + "/Mission1.txt")) return;
    headlessScreen();
    demarre_ = soak::Demarrer(ORVANTIS_DATA_DIR);
    if (demarre_) cartes_ = soak::Cartes();
  }
  static void TearDownTestSuite() {
    if (demarre_) {
      soak::Terminer();
      ViderPalette();
    }
    etat_processus::RepartirAZero();
    demarre_ = false;
    cartes_.clear();
    if (chdir(ancien_.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << ancien_;
    absents::vider();
  }
  static inline std::string ancien_;
  static inline bool demarre_ = false;
  static inline std::vector<soak::Carte> cartes_;
};

}  // namespace testsupport

#endif
