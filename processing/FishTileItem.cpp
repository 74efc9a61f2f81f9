/*
 * Carries one tile from set-up to removal. Start finds the owning components, then two chained
 * delays fetch the durability and switch the collider on. A knife touch enters through
 * OnTriggerEnter2D, which either cracks the tile or passes the knife's damage to ApplyDamage, and
 * Despawn credits the view once the hit points run out. Barnacles take their knife and durability
 * from HelpView, scales and spines from ScrapeView.
 */
#include "processing/FishTileItem.h"

#include "base/LocalInit.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Routine.h"
#include "engine/core/World.h"
#include "processing/FishScalesTilemap.h"
#include "processing/HelpView.h"
#include "processing/ScrapeItem.h"
#include "processing/ScrapeView.h"
#include "processing/Thorns.h"

namespace {
constexpr eng::Color kHover{0.5f, 0.5f, 0.5f, 1};
constexpr eng::Color kCracked{1, 0, 0, 1};
constexpr eng::Color kFallen{1, 1, 1, 0.5f};
constexpr float kFallenSeconds = 3;

// Returns null when the view is absent or its knife has not been made yet, so the caller has to
// test the result.
KnifeMove* KnifeOf(FishTileItem::FishType type) {
    if (type == FishTileItem::FishType::Barnacle) {
        HelpView* help = HelpView::Instance();
        return help ? help->knifeMove.Get() : nullptr;
    }
    ScrapeView* view = ScrapeView::Instance();
    return view ? view->knifeMove.Get() : nullptr;
}
}  // namespace

void FishTileItem::Start() {
    delayDo = eng::Time::time() + kStartDelay;
    scrapeItem = gameObject()->GetComponentInParent<ScrapeItem>();
    if (fishType == FishType::Urchin)
        thorns = gameObject()->GetComponentInParent<Thorns>();
    else
        fishScalesTilemap = gameObject()->GetComponentInParent<FishScalesTilemap>();
    if (!myCollider) myCollider = gameObject()->GetComponent<eng::Collider2D>();
    // Off until the durability has been fetched, so the knife can't touch a tile whose hit points
    // are still unset.
    if (myCollider) myCollider->SetEnabled(false);

    eng::Ref<FishTileItem> self(this);
    // The tile may be gone before either delay ends, so both callbacks test the Ref first. If the
    // view or its config is absent, durability stays 0 and ApplyDamage ignores the tile.
    eng::DelayedCall(
        kDurabilityDelay,
        [self] {
            if (!self) return;
            FishTileItem& tile = *self.Get();
            if (tile.fishType == FishType::Barnacle) {
                if (HelpView* help = HelpView::Instance()) tile.durability = help->CustomerEndurance();
            } else if (ScrapeView* view = ScrapeView::Instance();
                       view && view->nowFish && view->nowFish->fishConfig) {
                tile.durability = view->nowFish->fishConfig->scaleDurability;
            }
            eng::DelayedCall(
                kColliderDelay,
                [self] {
                    if (self && self->myCollider) self->myCollider->SetEnabled(true);
                },
                false, self.Get());
        },
        false, this);
}

// A spine has its own sprite, while scales and barnacles are drawn by the tilemap, so their colour
// is set on the cell under this object.
void FishTileItem::Tint(eng::Color color) {
    if (fishType == FishType::Urchin) {
        if (spriteRenderer) spriteRenderer->SetColor(color);
    } else if (fishScalesTilemap) {
        fishScalesTilemap->SetColor(transform().position(), color);
    }
}

void FishTileItem::OnTriggerEnter2D(eng::Collider2D* other) {
    if (eng::Time::time() < delayDo || !other || !other->CompareTag("Knife")) return;
    const eng::Vec3 centre = transform().position();
    // Accepts a touch from the left only: with the centre at x = 2.0, a nearest knife point at 1.8
    // passes and one at 2.3 is ignored.
    if (other->ClosestPoint(centre.xy()).x > centre.x) return;
    ScrapeView* view = ScrapeView::Instance();
    if (fishType != FishType::Barnacle && (!view || view->IsWaiting())) return;
    KnifeMove* knife = KnifeOf(fishType);
    // A purely vertical stroke passes too, since IsMovingLeftToRight accepts a horizontal movement
    // of 0.
    if (!knife || !knife->IsMovingLeftToRight()) return;
    if (!isBroken) Tint(kHover);
    // Comes after the tint, so a resting pointer greys the tile without harming it.
    if (knife->mouseSpeed <= 0) return;
    const int damage = knife->config ? knife->config->damage : 0;
    // A tile weaker than the blow can't crack and goes straight to ApplyDamage. With damage 5,
    // durability 3 comes off at once, while durability 5 still risks a crack.
    if (durability >= damage) {
        if (knife->config && knife->mouseSpeed > static_cast<float>(knife->config->speed) &&
            eng::Random::Shared().Value() <= breakScaleChance) {
            if (isBroken) {
                if (view) view->SetActioned();
                return;
            }
            Crack();
        }
        // Also reached right after Crack, so the stroke that cracks a tile takes no hit points
        // from it.
        if (isBroken) {
            if (fishType != FishType::Barnacle && view) view->SetActioned();
            return;
        }
    }
    ApplyDamage(damage);
}

// Marks the tile broken before anything else, then tells the player through sound, tip and colour.
// Scales and barnacles lose their collider and can't be touched again; a spine keeps its collider
// and relies on the isBroken tests. No cleaning value is credited here.
void FishTileItem::Crack() {
    isBroken = true;
    if (fishType == FishType::Barnacle) {
        if (myCollider) eng::Destroy(myCollider.Get());
        if (scrapeItem) {
            scrapeItem->PlaySoundCrack();
            scrapeItem->ShowTip(LocalInit::Get("forcecustomer"));
        }
        // Last: the cracked tile replaces this one, and its object (this) goes with it.
        if (fishScalesTilemap) fishScalesTilemap->SetBroken(transform().position(), 1);
        return;
    }
    if (scrapeItem) scrapeItem->PlaySoundCrack();
    if (ScrapeView* view = ScrapeView::Instance()) {
        view->BrokenTip();
        view->actioned = true;
        view->RefreshUI();
    }
    if (fishType == FishType::Scale) {
        if (myCollider) eng::Destroy(myCollider.Get());
        if (fishScalesTilemap) fishScalesTilemap->SetBroken(transform().position(), 0);
    } else if (spriteRenderer) {
        spriteRenderer->SetColor(kCracked);
    }
    if (scrapeItem) scrapeItem->ShowTip(LocalInit::Get("forcevalue"));
}

void FishTileItem::OnTriggerExit2D(eng::Collider2D* other) {
    // A broken tile is left alone so that its cracked look survives the knife leaving.
    if (!other || !other->CompareTag("Knife") || isBroken) return;
    Tint(eng::Color::White());
}

// With durability 10 and damage 4, the touches leave 6, 2 and -2, so the third removes the tile.
// The first test stops a tile already at zero from being credited twice, which matters for a spine
// that lingers while it falls.
void FishTileItem::ApplyDamage(int damage) {
    if (durability <= 0) return;
    durability -= damage;
    if (durability <= 0) {
        if (scrapeItem) scrapeItem->PlaySoundScrape();
        Despawn();
        return;
    }
    const bool again = eng::Random::Shared().Range(0, 2) == 0;
    if (scrapeItem) {
        scrapeItem->ShowTip(LocalInit::Get(again ? "doitagain" : "upgradescraper"));
        scrapeItem->PlaySoundNeedUpgrade();
    }
}

void FishTileItem::Despawn() {
    if (fishType == FishType::Barnacle) {
        if (HelpView* help = HelpView::Instance()) help->IncrementTotalValue();
    } else if (ScrapeView* view = ScrapeView::Instance()) {
        view->IncrementTotalValue();
    }
    if (fishType == FishType::Urchin) {
        // The spine stays in the world while it drops, so its collider goes off to keep the knife
        // from hitting it again.
        if (myCollider) myCollider->SetEnabled(false);
        gameObject()->AddComponent<eng::Rigidbody2D>()->SetGravityScale(1);
        if (spriteRenderer) spriteRenderer->SetColor(kFallen);
        eng::Ref<eng::GameObject> self(gameObject());
        // The spine can be destroyed with its model during these three seconds, hence the Ref
        // test.
        eng::DelayedCall(kFallenSeconds, [self] {
            if (self) eng::Destroy(self.Get());
        });
        return;
    }
    // Copied now because the effect and the cell lookup both need it after the object is switched
    // off.
    const eng::Vec3 pos = transform().position();
    // Emptying the cell destroys this object, so everything else happens first.
    gameObject()->SetActive(false);
    if (fishScalesTilemap) {
        fishScalesTilemap->DoBreakEffect(pos);
        fishScalesTilemap->HideTitle(pos);
    }
}
