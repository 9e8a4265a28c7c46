// Trace fields of the score keeper (every mode scene) and of the results scene.
#include "app/Trace.h"
#include "score/GameOver6x2.h"
#include "score/Score6x2.h"
#include "score/Settlement6x2.h"

namespace orchard::app {

// Each lookup runs once, here. The writers keep the raw keeper pointer and read through it when
// called, so the fields must not be used after the keeper is destroyed.
void AddScoreFields(TraceFields& fields, engine::Scene& scene) {
  if (const Score6x2* keeper = scene.FindBehaviour<Score6x2>(engine::Inactive::Include)) {
    fields.push_back({"score", [keeper](TraceWriter& w) { w.Int(keeper->score); }});
    fields.push_back({"wins", [keeper](TraceWriter& w) { w.Int(keeper->gua); }});
    // A panel that is not set is written as false, the same as an inactive one.
    fields.push_back({"winPanel", [keeper](TraceWriter& w) { w.Bool(keeper->goWin && keeper->goWin->IsActive()); }});
    fields.push_back({"gameOverPanel",
                      [keeper](TraceWriter& w) { w.Bool(keeper->gameOver && keeper->gameOver->Owner().IsActive()); }});
    fields.push_back({"popups", [keeper](TraceWriter& w) {
                        w.BeginArray();
                        for (const std::string& popup : keeper->PopupsThisFrame()) w.String(popup);
                        w.EndArray();
                      }});
  }
  // The record is static, so finding the behaviour only decides whether the field is added; its
  // writer holds no pointer into the scene.
  if (scene.FindBehaviour<Settlement6x2>(engine::Inactive::Include))
    // Written again only when the record is another.
    fields.push_back({"record", [written = ScoreInfo(), json = TraceWriter()](TraceWriter& w) mutable {
                        const ScoreInfo& record = Settlement6x2::score;
                        // A first record equal to a default ScoreInfo already matches written, so
                        // the empty text is what forces the first write; without that test Json
                        // would be given empty text.
                        if (json.Written().empty() || !(record == written)) {
                          written = record;
                          json.Clear();
                          json.BeginObject();
                          json.Key("guaCount").Int(record.guaCount);
                          json.Key("sceneName").String(record.sceneName);
                          json.Key("score").Int(record.score);
                          json.EndObject();
                        }
                        w.Json(json.Written());
                      }});
}

}  // namespace orchard::app
