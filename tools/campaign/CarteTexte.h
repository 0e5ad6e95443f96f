// The readable description of one campaign map (tools/campaign/maps/*.txt) and its reader.
//
// One statement per line, words separated by blanks, '#' starts a comment. Level properties:
//   fichier Cartes/m1-1.map        the mission-list line (the map file is written without ".map"
//                                  added twice: the writer appends it to the name before it)
//   mission 1 1                    mission number (1..7) and place of the map in it (1..)
//   titre Lisiere de Varn          name used in the campaign overview
//   histoire <text>                a line of story for the overview (any number)
//   fond foret/   sol herbe/   meteo Pluie/   cine prologue victoire
//   heros 0|1|2   infiltration 0|1   temps <seconds, 0 = none>   effectifs <enemies> <allies>
// Placed things, in world pixels (x = left edge; y given as the world y of the thing's bottom,
// "bas", which defaults to the ground's walking line 521):
//   debut <x>                      fin <x>
//   cc allie|neutre|ennemi <x>
//   allie <character> <x>          ennemi <character> <x>
//   obstacle <file> <x>            objet <file> <x>          anime <name> <x>
//   destructible <name> <x>        ombre <file> <x> haut <top y>
//   vehicule Terrestres|Aeriens|Polyvalents <folder/> <x> [equipage <character>]
//   ascenseur <x> arret <top y where the lift stops>
//   eau <x>
// Options after the position: bas <y>, haut <y>, fois <n> (repeat), pas <dx> (spacing of the
// repeats; 0 = the thing's own width), detruire <points> / defendre <points> (an objective marker
// on the thing), equipage <character>, arret <y>.
#ifndef ORVANTIS_TOOLS_CAMPAIGN_CARTETEXTE_H
#define ORVANTIS_TOOLS_CAMPAIGN_CARTETEXTE_H

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace campagne {

// The walking line of the ground, in world pixels: feet of a standing soldier.
constexpr int LIGNE_DU_SOL = 521;

struct Article {
  std::string genre;    // debut, fin, cc, allie, ennemi, obstacle, objet, ombre, destructible,
                        // anime, vehicule, ascenseur, eau
  std::string nom;      // side of a centre, file, folder or character name
  std::string famille;  // vehicle family (Terrestres, Aeriens, Polyvalents)
  int x = 0;
  bool a_bas = false;
  int bas = LIGNE_DU_SOL;
  bool a_haut = false;
  int haut = 0;
  int fois = 1;
  int pas = 0;
  int arret = 0;
  std::string equipage;
  std::string marqueur;  // "", "detruire" or "defendre"
  int vie_marqueur = 0;
  int ligne = 0;
};

struct Carte {
  std::string fichier;
  int mission = 0;
  int ordre = 0;
  std::string titre;
  std::vector<std::string> histoire;
  std::string fond, sol, meteo, cine_debut, cine_fin;
  int heros = -1;
  int infiltration = 0;
  int temps = 0;
  int effectif_ennemi = -1;
  int effectif_allie = -1;
  std::vector<Article> articles;

  // The map file's name as the writer takes it (the mission-list line without ".map").
  std::string nom_sans_extension() const {
    const std::string ext = ".map";
    if (fichier.size() > ext.size() && fichier.compare(fichier.size() - ext.size(), ext.size(), ext) == 0)
      return fichier.substr(0, fichier.size() - ext.size());
    return fichier;
  }
  // Number of things of one kind, repeats included.
  int compter(const std::string& genre, const std::string& nom = "") const {
    int n = 0;
    for (const Article& a : articles)
      if (a.genre == genre && (nom.empty() || a.nom == nom)) n += a.fois;
    return n;
  }
};

namespace detail {
inline bool entier(const std::string& s, int& v) {
  if (s.empty()) return false;
  char* fin = nullptr;
  const long l = std::strtol(s.c_str(), &fin, 10);
  if (*fin != '\0' || l < -100000 || l > 100000) return false;
  v = static_cast<int>(l);
  return true;
}
inline std::string reste(const std::string& ligne, const std::string& mot) {
  std::string r = ligne.substr(ligne.find(mot) + mot.size());
  const size_t d = r.find_first_not_of(" \t");
  return d == std::string::npos ? std::string() : r.substr(d);
}
}  // namespace detail

// Reads a description; false with a message naming the line on the first mistake.
inline bool LireCarteTexte(const std::string& texte, Carte& c, std::string& erreur) {
  using detail::entier;
  std::istringstream flux(texte);
  std::string brute;
  int numero = 0;
  auto faute = [&](const std::string& quoi) {
    erreur = "line " + std::to_string(numero) + ": " + quoi;
    return false;
  };
  while (std::getline(flux, brute)) {
    ++numero;
    std::string ligne = brute;
    if (ligne.find('\r') != std::string::npos) return faute("CR in the description");
    const size_t diese = ligne.find('#');
    if (diese != std::string::npos) ligne.resize(diese);
    std::istringstream mots(ligne);
    std::vector<std::string> m;
    for (std::string w; mots >> w;) m.push_back(w);
    if (m.empty()) continue;
    const std::string& k = m[0];
    auto un = [&](std::string& champ) {
      if (m.size() != 2) return faute(k + " takes one word");
      champ = m[1];
      return true;
    };
    auto nombre = [&](size_t i, int& v) {
      if (i >= m.size() || !entier(m[i], v)) return faute(k + ": number expected");
      return true;
    };
    if (k == "fichier") {
      if (!un(c.fichier)) return false;
      continue;
    }
    if (k == "fond") {
      if (!un(c.fond)) return false;
      continue;
    }
    if (k == "sol") {
      if (!un(c.sol)) return false;
      continue;
    }
    if (k == "meteo") {
      if (!un(c.meteo)) return false;
      continue;
    }
    if (k == "titre") {
      c.titre = detail::reste(ligne, "titre");
      continue;
    }
    if (k == "histoire") {
      c.histoire.push_back(detail::reste(ligne, "histoire"));
      continue;
    }
    if (k == "cine") {
      if (m.size() != 3) return faute("cine takes the opening and the closing name");
      c.cine_debut = m[1];
      c.cine_fin = m[2];
      continue;
    }
    if (k == "mission") {
      if (m.size() != 3 || !nombre(1, c.mission) || !nombre(2, c.ordre)) return faute("mission <m> <k>");
      continue;
    }
    if (k == "heros") {
      if (m.size() != 2 || !nombre(1, c.heros)) return false;
      continue;
    }
    if (k == "infiltration") {
      if (m.size() != 2 || !nombre(1, c.infiltration)) return false;
      continue;
    }
    if (k == "temps") {
      if (m.size() != 2 || !nombre(1, c.temps)) return false;
      continue;
    }
    if (k == "effectifs") {
      if (m.size() != 3 || !nombre(1, c.effectif_ennemi) || !nombre(2, c.effectif_allie))
        return faute("effectifs <enemies> <allies>");
      continue;
    }

    // A placed thing: how many words name it before its x.
    size_t noms = 0;
    if (k == "debut" || k == "fin" || k == "ascenseur" || k == "eau")
      noms = 0;
    else if (k == "cc" || k == "allie" || k == "ennemi" || k == "obstacle" || k == "objet" || k == "ombre" ||
             k == "destructible" || k == "anime")
      noms = 1;
    else if (k == "vehicule")
      noms = 2;
    else
      return faute("unknown statement '" + k + "'");
    Article a;
    a.genre = k;
    a.ligne = numero;
    if (noms == 2) {
      if (m.size() < 4) return faute("vehicule <family> <folder/> <x>");
      a.famille = m[1];
      a.nom = m[2];
    } else if (noms == 1) {
      if (m.size() < 3) return faute(k + " <name> <x>");
      a.nom = m[1];
    }
    if (!nombre(1 + noms, a.x)) return false;
    for (size_t i = 2 + noms; i < m.size(); i += 2) {
      const std::string& o = m[i];
      if (i + 1 >= m.size()) return faute("option '" + o + "' without a value");
      int v = 0;
      if (o == "equipage") {
        a.equipage = m[i + 1];
        continue;
      }
      if (!entier(m[i + 1], v)) return faute("option '" + o + "': number expected");
      if (o == "bas") {
        a.a_bas = true;
        a.bas = v;
      } else if (o == "haut") {
        a.a_haut = true;
        a.haut = v;
      } else if (o == "fois") {
        if (v < 1 || v > 60) return faute("fois 1..60");
        a.fois = v;
      } else if (o == "pas")
        a.pas = v;
      else if (o == "arret")
        a.arret = v;
      else if (o == "detruire" || o == "defendre") {
        a.marqueur = o;
        a.vie_marqueur = v;
      } else
        return faute("unknown option '" + o + "'");
    }
    if (a.genre == "cc" && a.nom != "allie" && a.nom != "neutre" && a.nom != "ennemi")
      return faute("cc allie|neutre|ennemi");
    if (a.genre == "ombre" && !a.a_haut) return faute("ombre needs 'haut'");
    if (a.genre == "ascenseur" && a.arret <= 0) return faute("ascenseur needs 'arret'");
    if (!a.marqueur.empty() && a.fois != 1) return faute("an objective marks one thing");
    if (!a.equipage.empty() && a.genre != "vehicule") return faute("equipage is for vehicles");
    c.articles.push_back(a);
  }
  if (c.fichier.empty()) return faute("no 'fichier'");
  if (c.mission < 1 || c.mission > 7 || c.ordre < 1) return faute("no valid 'mission'");
  if (c.fond.empty() || c.sol.empty() || c.meteo.empty() || c.cine_debut.empty())
    return faute("fond, sol, meteo and cine are required");
  if (c.heros < 0 || c.heros > 2) return faute("heros 0, 1 or 2");
  if (c.effectif_ennemi < 0 || c.effectif_allie < 1) return faute("effectifs missing");
  return true;
}

}  // namespace campagne

#endif
