// The engine's own components in saves: what their records carry and what loads leave alone.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/save/ObjectArchiveReader.h"
#include "engine/save/ObjectArchiveWriter.h"

using namespace engine;
using nlohmann::ordered_json;

namespace {

// Each value set here differs from the default its type has, so a field the record doesn't carry
// shows up after the load as the default: speed goes in as 2 and comes back as 1, duration goes in
// as 9 and comes back as 5.
TEST(ObjectArchiveEngine, RenderersKeepTheirRecordAndAnimatorsAndParticlesOnlyTheirPresence) {
  Engine e;
  GameObject* g = GameObject::Create("Room");
  g->transform()->SetLocalPosition(Vec3(1, 2, 3));
  g->transform()->SetLocalRotation(30);
  g->transform()->SetLocalScale(Vec3(2, 2, 1));
  auto* r = g->AddComponent<SpriteRenderer>();
  r->color = Color(0.5f, 0.25f, 1, 0.75f);
  r->flipX = true;
  r->drawMode = SpriteDrawMode::Sliced;
  r->size = Vec2(3, 4);
  r->sortingLayerName = "UI";
  r->sortingOrder = 7;
  r->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  auto* m = g->AddComponent<SpriteMask>();
  m->frontSortingOrder = 5;
  auto* a = g->AddComponent<Animator>();
  a->speed = 2;
  auto* p = g->AddComponent<ParticleSystem>();
  p->duration = 9;
  p->SetEnabled(false);

  ObjectArchiveWriter writer;
  writer.Add("room", g);
  std::vector<ordered_json> saved = writer.Write();
  EXPECT_TRUE(writer.errors().empty());
  // Components are listed in the order they were added, so index 2 is the Animator and index 3 the
  // ParticleSystem. The Transform isn't counted among the four.
  const ordered_json& components = saved[0]["components"];
  ASSERT_EQ(components.size(), 4u);
  // The whole fields object is compared, not one key, so a record that also carried speed would
  // fail here.
  EXPECT_EQ(components[2]["fields"], ordered_json({{"enabled", true}}));
  EXPECT_EQ(components[3]["fields"], ordered_json({{"enabled", false}}));
  DestroyImmediate(g);

  ObjectArchiveReader reader;
  // The original is already destroyed and the record goes through text, so what is checked below
  // can only come from the saved JSON.
  reader.Add("room", ordered_json::parse(saved[0].dump()));
  EXPECT_TRUE(reader.Read());
  GameObject* loaded = reader.Root("room");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->transform()->localPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(loaded->transform()->localRotation(), 30.0f);
  EXPECT_EQ(loaded->transform()->localScale(), Vec3(2, 2, 1));
  auto* lr = loaded->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(lr);
  EXPECT_EQ(lr->color, Color(0.5f, 0.25f, 1, 0.75f));
  EXPECT_TRUE(lr->flipX);
  EXPECT_EQ(lr->drawMode, SpriteDrawMode::Sliced);
  EXPECT_EQ(lr->size, Vec2(3, 4));
  EXPECT_EQ(lr->sortingLayerName, "UI");
  EXPECT_EQ(lr->sortingOrder, 7);
  EXPECT_EQ(lr->maskInteraction, SpriteMaskInteraction::None) << "not part of the record";
  ASSERT_TRUE(loaded->GetComponent<SpriteMask>());
  // The 5 set above is not in the record, so the mask is back at its default of 0.
  EXPECT_EQ(loaded->GetComponent<SpriteMask>()->frontSortingOrder, 0);
  ASSERT_TRUE(loaded->GetComponent<Animator>());
  EXPECT_EQ(loaded->GetComponent<Animator>()->speed, 1.0f);
  ASSERT_TRUE(loaded->GetComponent<ParticleSystem>());
  EXPECT_EQ(loaded->GetComponent<ParticleSystem>()->duration, 5.0f);
  // The enabled flag is the one value of the particle system that makes the trip.
  EXPECT_FALSE(loaded->GetComponent<ParticleSystem>()->enabled());
}

}  // namespace
