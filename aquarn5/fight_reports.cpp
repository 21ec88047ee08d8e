// Fight messages, the monsters' weapons, magic items, kills and explosions.
#include <chance.h>
#include <commands.h>
#include <curses.h>
#include <death.h>
#include <fight_reports.h>
#include <game_state.h>
#include <hero_condition.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <options.h>
#include <saving_throws.h>
#include <squares.h>
#include <surroundings.h>
#include <throwing.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Words the messages of a fight and carries out its consequences: which weapon a monster uses, how
// it leaves play and what an explosion does. The report routines share helpers that hide the name
// of a monster the hero can't see, so visibility is decided there and not by the callers. Deaths
// go through kill_monster, which moves the node from monster_list to discard_list instead of
// freeing it. The explosion relies on that while it walks the list, and it deals with the hero
// before the other monsters.
constexpr int32_t kBlastRadius = 5;
constexpr int32_t kBlastDice = 6;
constexpr int32_t kBlastSave = 2;
constexpr int kPartySize = 96;
// 208 characters; snprintf is given this size, so a longer subject is cut short and does not
// overrun.
constexpr int kSubjectSize = 2 * kPartySize + 16;  // a name, "'s " and a weapon word

// The relics a monster wields in melee, before any weapon.
constexpr int32_t kWieldedRelics[] = {0, 3, 4, 5, 9, 10};
// The rank of each weapon row as a monster's melee weapon; -1 never.
constexpr int32_t kWeaponRank[kWeaponKinds] = {2, 3, -1, -1, 0, -1, 10, -1, -1, -1,
                                               -1, -1, 8, 6, 7, 4, 9, 6, 1};

bool sees(const CreatureRec *monster) { return can_see_monster(*monster); }

// The name of a missile for its messages, or null for other items.
const char *missile_word(const ItemRec *missile) {
  // Null is a normal answer: the callers then leave the missile out and word the message around
  // the attacker or target alone.
  if (missile == nullptr) return nullptr;
  if (missile->class_char == kWeaponClass && missile->kind_index >= 0 &&
      missile->kind_index < kWeaponKinds)
    return weapon_kind_table[missile->kind_index].name;
  // A spell in flight carries the kind number of a stick, so its name comes from the stick names.
  if (missile->class_char == kSpellMissile) return item_kind_name(kStickClass, missile->kind_index);
  return nullptr;
}

// The monster as the hero sees it in a missile message.
const char *missile_target(const CreatureRec *monster, const char *name, bool capital) {
  // Both tests are needed: a monster on a visible square may still be one the hero can't see.
  if (is_spot_visible(monster->pos.y, monster->pos.x) && sees(monster))
    return format_creature_name(name, capital);
  return capital ? "Something" : "something";
}

// Subject and object of a melee message; true when the monster attacks.
bool melee_parties(const ItemRec *weapon, const CreatureRec *monster, const char *attacker,
                   const char *defender, char *subject, char *object) {
  // The caller's buffers must hold kSubjectSize and kPartySize characters. An unseen attacker
  // becomes "Something" and its weapon is left out, since naming it would give away what the hero
  // can't see.
  const bool seen = sees(monster);
  if (attacker != nullptr) {
    if (seen && weapon != nullptr)
      snprintf(subject, kSubjectSize, "%s's %s", format_creature_name(attacker, true),
               get_weapon_word(weapon));
    else
      snprintf(subject, kSubjectSize, "%s", seen ? format_creature_name(attacker, true) : "Something");
    snprintf(object, kPartySize, "%s", format_creature_name(nullptr, false));
    return true;
  }
  snprintf(subject, kSubjectSize, "You");
  snprintf(object, kPartySize, "%s", seen ? format_creature_name(defender, false) : "something");
  return false;
}

}  // namespace

void report_hit(const ItemRec *weapon, const CreatureRec *monster, const char *attacker,
                const char *defender, bool backstab) {
  char subject[kSubjectSize];
  char object[kPartySize];
  const bool by_monster = melee_parties(weapon, monster, attacker, defender, subject, object);
  const char *verb;
  if (opt_terse) {
    verb = backstab ? " backstab!" : " hit.";
  } else if (backstab) {
    verb = by_monster ? " has backstabbed " : " have backstabbed ";
  } else {
    static const char *const kVerbs[4][2] = {{" scored an excellent hit on ", " scored an excellent hit on "},
                                             {" hit ", " hit "},
                                             {" has injured ", " have injured "},
                                             {" swings and hits ", " swing and hit "}};
    // The column agrees with the subject: "The orc" takes " has injured ", "You" takes " have
    // injured ". Terse messages and backstabs make no random draw here.
    verb = kVerbs[next_random() % 4][by_monster ? 0 : 1];
  }
  // The terse verbs end the sentence themselves, so the object is dropped: "You" and " hit." give
  // "You hit."
  append_message("%s%s%s", subject, verb, opt_terse ? "" : object);
  flush_message();
}

void report_miss(const ItemRec *weapon, const CreatureRec *monster, const char *attacker,
                 const char *defender) {
  char subject[kSubjectSize];
  char object[kPartySize];
  const bool by_monster = melee_parties(weapon, monster, attacker, defender, subject, object);
  static const char *const kVerbs[4][2] = {{" misses", " miss"},
                                           {" swings and misses", " swing and miss"},
                                           {" barely misses", " barely miss"},
                                           {" doesn't hit", " don't hit"}};
  // Terse play uses row 0, " misses" or " miss", without a random draw; otherwise one of four rows
  // is picked.
  const int row = opt_terse ? 0 : next_random() % 4;
  append_message("%s%s", subject, kVerbs[row][by_monster ? 0 : 1]);
  if (!opt_terse) append_message(" %s", object);
  flush_message();
}

void report_missile_hit(const ItemRec *missile, const CreatureRec *monster, const char *name) {
  const char *word = missile_word(missile);
  if (word != nullptr)
    show_message("The %s hits %s", word, missile_target(monster, name, false));
  else
    show_message("You hit %s.", missile_target(monster, name, false));
}

void report_missile_miss(const ItemRec *missile, const CreatureRec *monster, const char *name) {
  const char *word = missile_word(missile);
  if (word != nullptr)
    show_message("The %s misses %s", word, missile_target(monster, name, false));
  else
    show_message("You missed %s.", missile_target(monster, name, false));
}

void report_missile_hit_hero(const ItemRec *missile, const CreatureRec *monster,
                             const char *name) {
  const char *word = missile_word(missile);
  // The monster opens the sentence here, so its name is asked for with a capital, unlike in the
  // messages about the hero's own missiles.
  if (word != nullptr)
    show_message("%s's %s hits you.", missile_target(monster, name, true), word);
  else
    show_message("%s hits you.", missile_target(monster, name, true));
}

void report_missile_miss_hero(const ItemRec *missile, const CreatureRec *monster,
                              const char *name) {
  const char *word = missile_word(missile);
  if (word != nullptr)
    show_message("%s's %s misses you.", missile_target(monster, name, true), word);
  else
    show_message("%s misses you.", missile_target(monster, name, true));
}

int32_t compute_attribute_bonus(int32_t value) {
  // Division drops the fraction toward zero, so 8 to 15 all give 0: (8 - 10) / 3 and (15 - 13) / 3
  // are both 0. 7 gives -1, 16 gives 1 and 19 gives 2.
  return value <= 10 ? (value - 10) / 3 : (value - 13) / 3;
}

int32_t compute_hunger_penalty() {
  if (hunger_state == kHungerWeak) return -1;
  if (hunger_state == kHungerFainting) return -2;
  return 0;
}

bool is_item_magic(const ItemRec *item) {
  switch (item->class_char) {
    // A penalty counts as magic just as a bonus does, since only zero is ruled out.
    case kWeaponClass: return item->hit_bonus != 0 || item->damage_bonus != 0;
    case kArmourClass:
      // Armour counts once its value differs from the table's for its kind, in either direction;
      // the range test guards the table.
      return item->kind_index >= 0 && item->kind_index < kArmourKinds &&
             item->value != armour_kind_table[item->kind_index].base_ac;
    case kPotionClass:
    case kRelicClass:
    case kStickClass:
    case kMiscClass:
    case kRingClass:
    case kScrollClass: return true;
    default: return false;
  }
}

ItemRec *pick_monster_weapon(const ItemRec *missile, const CreatureRec *monster) {
  if (missile != nullptr) {
    // Stays -1 for a missile that needs no launcher, and the answer is then null. For arrows,
    // rocks and bolts the first matching launcher in the pack is returned, or null if there is
    // none.
    int32_t launcher = -1;
    if (missile->class_char == kWeaponClass) {
      if (missile->kind_index == kArrows) launcher = kShortBow;
      if (missile->kind_index == kRocks) launcher = kSling;
      if (missile->kind_index == kCrossbowBolts) launcher = kCrossbow;
    }
    if (launcher < 0) return nullptr;
    for (ListNode *node = monster->pack; node != nullptr; node = node->next) {
      ItemRec *item = static_cast<ItemRec *>(node->data);
      if (item->class_char == kWeaponClass && item->kind_index == launcher) return item;
    }
    return nullptr;
  }
  // Melee weapons are for monsters with one of these two flags; others get null whatever they
  // carry.
  if (!has_flag(*monster, CF_UNIQUE) && !has_flag(*monster, CF_USES_WEAPONS)) return nullptr;
  ItemRec *best = nullptr;
  int32_t best_rank = -1;
  for (ListNode *node = monster->pack; node != nullptr; node = node->next) {
    ItemRec *item = static_cast<ItemRec *>(node->data);
    if (item->class_char == kRelicClass) {
      // A listed relic ends the search at once, even when a weapon of high rank was found before
      // it.
      for (int32_t relic : kWieldedRelics)
        if (item->kind_index == relic) return item;
    }
    // Kinds ranked -1 can't beat the starting -1 and so are never chosen. Equal ranks keep the
    // earlier find: kinds 13 and 17 both rank 6, so pack order decides between them.
    if (item->class_char == kWeaponClass && item->kind_index >= 0 &&
        item->kind_index < kWeaponKinds && kWeaponRank[item->kind_index] > best_rank) {
      best = item;
      best_rank = kWeaponRank[item->kind_index];
    }
  }
  return best;
}

void kill_monster(ListNode *node, bool report, bool experience) {
  CreatureRec *monster = static_cast<CreatureRec *>(node->data);
  if (report) {
    append_message(opt_terse ? "Defeated " : "You have defeated ");
    // A blind hero reads "it" without any visibility test; otherwise an unseen monster is "the
    // thing", or "something" in terse play.
    if (has_flag(hero, CF_BLIND)) {
      show_message("it.");
    } else {
      const char *word = opt_terse ? "something" : "thing";
      if (is_spot_visible(monster->pos.y, monster->pos.x) && sees(monster))
        word = monster_kind_table[monster->kind_index].name;
      show_message("%s%s.", opt_terse ? "" : "the ", word);
    }
  }
  release_monster_effects(monster);
  if (experience) {
    // Unsigned addition wraps, so a sum below the old value means overflow: 4294967290 + 10 comes
    // out as 4, and the total is held at UINT32_MAX.
    const uint32_t gained = hero.stats.exp + static_cast<uint32_t>(monster->stats.exp);
    hero.stats.exp = gained < hero.stats.exp ? UINT32_MAX : gained;
    update_experience_level(true);
  }
  // The monster layer is blanked and the view gets back the character the monster stood on. The
  // cast through unsigned char keeps a negative char from spreading into the attribute bits.
  mvwaddch(monster_window, monster->pos.y, monster->pos.x, ' ');
  mvwaddch(view_window, monster->pos.y, monster->pos.x,
           static_cast<chtype>(static_cast<unsigned char>(monster->under_char)));
  unlink_node(monster_list, node);
  // Takes the head each time, as unlinking moves monster->pack on to the next item until it is
  // empty.
  while (monster->pack != nullptr) {
    ListNode *item = monster->pack;
    unlink_node(monster->pack, item);
    // drop_object_near receives only the item, so its position has to be set beforehand.
    static_cast<ItemRec *>(item->data)->pos = monster->pos;
    if (experience)
      drop_object_near(item, false);
    else
      free_item_node(item);
  }
  // The record outlives the kill on the discard list, and the flag lets code still holding a
  // pointer tell that the monster is dead.
  set_flag(*monster, CF_KILLED);
  link_node_front(discard_list, node);
}

// The exploding monster itself is neither hurt nor removed here; that is left to the caller.
void explode_creature(CreatureRec *monster) {
  show_message("the %s explodes!", monster_kind_table[monster->kind_index].name);
  const int32_t dx = monster->pos.x - hero.pos.x;
  const int32_t dy = monster->pos.y - hero.pos.y;
  // Compares squares to avoid a root: 3 across and 4 down gives 25 and is hit, 4 and 4 gives 32
  // and is not. A monster at 4 and 4 is hit, as its test takes each axis alone.
  if (dx * dx + dy * dy <= kBlastRadius * kBlastRadius) {
    show_message("the explosion hits you");
    // Six six-sided dice give 6 to 36; a successful save halves that, rounding down, to 3 to 18.
    int32_t damage = roll_dice(kBlastDice, kBlastDice);
    if (roll_saving_throw(kBlastSave, &hero, 0)) damage /= 2;
    hero.stats.hp -= damage;
    // show_death_screen ends the program, so no monster is harmed once the hero has died.
    if (hero.stats.hp <= 0) show_death_screen(monster->kind_index);
  }
  for (ListNode *node = monster_list, *next = nullptr; node != nullptr; node = next) {
    // Read before the kill, because kill_monster links the node into discard_list and its next
    // pointer would then lead there.
    next = node->next;
    CreatureRec *other = static_cast<CreatureRec *>(node->data);
    const GridPos at = other->pos;
    // The map test stands ahead of monster_char so that no square off the map is read.
    if (other == monster || !is_on_map_in_cols(at.y, at.x) ||
        abs(at.x - monster->pos.x) > kBlastRadius || abs(at.y - monster->pos.y) > kBlastRadius ||
        !is_monster_letter(monster_char(at.y, at.x)))
      continue;
    int32_t damage = roll_dice(kBlastDice, kBlastDice);
    if (roll_saving_throw(kBlastSave, other, 0)) damage /= 2;
    other->stats.hp -= damage;
    if (other->stats.hp <= 0) {
      show_message("the explosion kills the %s", monster_kind_table[other->kind_index].name);
      // The message above has already told of the death, so no report is asked for. The hero gains
      // no experience, and the victim's pack is freed instead of dropped.
      kill_monster(node, false, false);
    }
  }
}
