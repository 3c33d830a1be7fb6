// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/levels/level_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "platform/storage/regular_file.h"

namespace numbolo {

namespace {

using nlohmann::json;

// The member `key` of `obj`, or nullptr when `obj` is not an object or lacks it.
const json* member(const json& obj, const char* key) {
    // A lookup in anything but an object ends here, so the readers below may be handed any JSON
    // value. The pointer returned points into obj and lasts as long as the document does.
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// A JSON number that fits a double; nothing for any other value.
std::optional<double> finiteNumber(const json& v) {
    // Strings such as "5" and booleans are not JSON numbers, so they give nothing instead of being
    // converted.
    if (!v.is_number()) return std::nullopt;
    double d = v.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

// Rounds to the nearest int, halves away from zero: 2.5 gives 3 and -2.5 gives -3. The clamp must
// come before the cast, since casting a double outside the range of int is undefined. The callers
// pass numbers from finiteNumber, which keeps NaN out.
int toInt(double d) {
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::round(d), lo, hi));
}

// The rule shared by the read overloads: out is written only when the member exists and has the
// right type. A default set in the record therefore survives a missing or wrong field, which the
// readers below rely on.
void read(const json& obj, const char* key, std::optional<double>& out) {
    const json* v = member(obj, key);
    if (v == nullptr) return;
    if (std::optional<double> d = finiteNumber(*v)) out = d;
}

// Goes through the optional overload to tell an absent number from a given 0, so a default of 1
// gives way to a 0 in the file.
void read(const json& obj, const char* key, double& out) {
    std::optional<double> d;
    read(obj, key, d);
    if (d) out = *d;
}

// Fractions are rounded, not refused: 2.6 is read as 3.
void read(const json& obj, const char* key, int& out) {
    std::optional<double> d;
    read(obj, key, d);
    if (d) out = toInt(*d);
}

// A 0 or 1 does not count as a boolean and leaves the default standing.
void read(const json& obj, const char* key, bool& out) {
    const json* v = member(obj, key);
    if (v != nullptr && v->is_boolean()) out = v->get<bool>();
}

void read(const json& obj, const char* key, std::string& out) {
    const json* v = member(obj, key);
    if (v != nullptr && v->is_string()) out = v->get<std::string>();
}

// A list keeps its numbers in order and drops anything else.
template <class T>
void read(const json& obj, const char* key, std::vector<T>& out) {
    // The old content goes only once the member is known to be a list. A missing member keeps it,
    // while an empty list gives an empty vector.
    const json* v = member(obj, key);
    if (v == nullptr || !v->is_array()) return;
    out.clear();
    for (const json& e : *v) {
        std::optional<double> d = finiteNumber(e);
        // A dropped element leaves no gap: [1, "a", 3] becomes 1, 3, so later numbers move up one
        // place.
        if (!d) continue;
        if constexpr (std::is_same_v<T, int>) {
            out.push_back(toInt(*d));
        } else {
            out.push_back(*d);
        }
    }
}

void read(const json& obj, const char* key, LevelPoint& out) {
    const json* v = member(obj, key);
    if (v == nullptr) return;
    // Each coordinate is read by itself: {"x": 4} sets x and leaves y as it was.
    read(*v, "x", out.x);
    read(*v, "y", out.y);
}

// Polygon outlines come as [[x, y], ...], as [{"x", "y"}, ...] or as a flat [x, y, x, y, ...].
std::vector<LevelPoint> readOutline(const json& list) {
    std::vector<LevelPoint> points;
    if (!list.is_array()) return points;
    std::vector<double> flat;
    for (const json& e : list) {
        // Bare numbers are gathered here and paired after the loop, because one number alone is
        // half a point.
        if (std::optional<double> d = finiteNumber(e)) {
            flat.push_back(*d);
        } else if (e.is_array() && e.size() == 2 && finiteNumber(e[0]) && finiteNumber(e[1])) {
            // The condition has checked both elements, so the dereferences have a value. An array
            // of another length, or with a non-number in it, is skipped.
            points.push_back({*finiteNumber(e[0]), *finiteNumber(e[1])});
        } else if (e.is_object()) {
            // An object with a missing coordinate still becomes a point, with 0 in its place.
            LevelPoint p;
            read(e, "x", p.x);
            read(e, "y", p.y);
            points.push_back(p);
        }
    }
    // The bound i + 1 drops an odd number at the end: [0, 0, 10, 0, 7] gives (0, 0) and (10, 0).
    // In a mixed list these points follow the ones found in the loop.
    for (std::size_t i = 0; i + 1 < flat.size(); i += 2) points.push_back({flat[i], flat[i + 1]});
    return points;
}

// Starts from the record's defaults and overwrites what the JSON gives, as the other readers here
// do. A value that is not an object therefore yields a default style.
StyleSettings readStyle(const json& j) {
    StyleSettings s;
    read(j, "cornerRadius", s.cornerRadius);
    read(j, "strokeWidth", s.strokeWidth);
    read(j, "strokeColorR", s.strokeColorR);
    read(j, "strokeColorG", s.strokeColorG);
    read(j, "strokeColorB", s.strokeColorB);
    read(j, "strokeColorA", s.strokeColorA);
    read(j, "fillColorR", s.fillColorR);
    read(j, "fillColorG", s.fillColorG);
    read(j, "fillColorB", s.fillColorB);
    read(j, "fillColorA", s.fillColorA);
    return s;
}

FillSettings readFill(const json& j) {
    FillSettings f;
    read(j, "fillType", f.fillType);
    read(j, "fillAssetName", f.fillAssetName);
    read(j, "fillFrame", f.fillFrame);
    return f;
}

// The direction is taken as it stands; applyStyle in the loader treats a value outside 1 to 4 as a
// plain fill.
GradientSettings readGradient(const json& j) {
    GradientSettings g;
    read(j, "direction", g.direction);
    read(j, "fillColorR", g.fillColorR);
    read(j, "fillColorG", g.fillColorG);
    read(j, "fillColorB", g.fillColorB);
    read(j, "fillColorA", g.fillColorA);
    return g;
}

TextSettings readText(const json& j) {
    TextSettings t;
    read(j, "text", t.text);
    read(j, "font", t.font);
    read(j, "size", t.size);
    read(j, "embossed", t.embossed);
    read(j, "embossHighlightColorR", t.embossHighlightColorR);
    read(j, "embossHighlightColorG", t.embossHighlightColorG);
    read(j, "embossHighlightColorB", t.embossHighlightColorB);
    read(j, "embossHighlightColorA", t.embossHighlightColorA);
    read(j, "embossShadowColorR", t.embossShadowColorR);
    read(j, "embossShadowColorG", t.embossShadowColorG);
    read(j, "embossShadowColorB", t.embossShadowColorB);
    read(j, "embossShadowColorA", t.embossShadowColorA);
    return t;
}

// The two lists are read apart and may differ in length; curveOf in the loader fills the gaps when
// it makes the curve.
PathPoints readPoints(const json& j) {
    PathPoints p;
    read(j, "outputType", p.outputType);
    read(j, "xPoints", p.xPoints);
    read(j, "yPoints", p.yPoints);
    return p;
}

// The joined objects are held by name here. The loader looks the names up when it builds the
// joint.
JointSettings readJoint(const json& j) {
    JointSettings s;
    read(j, "jointType", s.jointType);
    read(j, "srcObjectName", s.srcObjectName);
    read(j, "dstObjectName", s.dstObjectName);
    read(j, "anchorA", s.anchorA);
    read(j, "anchorB", s.anchorB);
    read(j, "paramA", s.paramA);
    read(j, "paramB", s.paramB);
    read(j, "motorSpeed", s.motorSpeed);
    read(j, "limit1", s.limit1);
    read(j, "limit2", s.limit2);
    read(j, "limitEnabled", s.limitEnabled);
    read(j, "motorEnabled", s.motorEnabled);
    return s;
}

ButtonSettings readButton(const json& j) {
    ButtonSettings b;
    read(j, "textColorR", b.textColorR);
    read(j, "textColorG", b.textColorG);
    read(j, "textColorB", b.textColorB);
    read(j, "textColorA", b.textColorA);
    read(j, "fillType", b.fillType);
    read(j, "fillAssetName", b.fillAssetName);
    read(j, "fillFrame", b.fillFrame);
    // Without this member the pressed look keeps the defaults of StyleSettings, not the colours of
    // the normal look.
    if (const json* style = member(j, "styleProps")) b.styleProps = readStyle(*style);
    return b;
}

// The caller checks that j is an object, since the mere presence of this record marks the object
// as a path follower.
PathFollowSettings readFollow(const json& j) {
    PathFollowSettings f;
    read(j, "path", f.path);
    read(j, "direction", f.direction);
    read(j, "rotate", f.rotate);
    read(j, "rebound", f.rebound);
    read(j, "xFlip", f.xFlip);
    read(j, "yFlip", f.yFlip);
    read(j, "repeats", f.repeats);
    read(j, "delay", f.delay);
    read(j, "autoStart", f.autoStart);
    return f;
}

ShapeSettings readShape(const json& j) {
    ShapeSettings s;
    read(j, "bodyShape", s.bodyShape);
    // A value that is not an array gives an empty outline, so the polygon then has no points.
    if (const json* outline = member(j, "shape")) s.shape = readOutline(*outline);
    read(j, "bounce", s.bounce);
    read(j, "friction", s.friction);
    read(j, "density", s.density);
    read(j, "radius", s.radius);
    // The collision fields stay ints at this stage; bodyDefOf clamps them to 16 bits.
    read(j, "categoryBits", s.categoryBits);
    read(j, "maskBits", s.maskBits);
    read(j, "groupIndex", s.groupIndex);
    return s;
}

PhysicsSettings readPhysics(const json& j) {
    PhysicsSettings p;
    read(j, "isEnabled", p.isEnabled);
    read(j, "source", p.source);
    read(j, "bodyType", p.bodyType);
    read(j, "isFixedRotation", p.isFixedRotation);
    read(j, "isSleepingAllowed", p.isSleepingAllowed);
    read(j, "isSensor", p.isSensor);
    read(j, "isBullet", p.isBullet);
    read(j, "gravityScale", p.gravityScale);
    if (const json* shapes = member(j, "shapes"); shapes != nullptr && shapes->is_array()) {
        for (const json& s : *shapes) {
            // Elements that are not objects are left out, so a stray value does not turn into a
            // default rectangle.
            if (s.is_object()) p.shapes.push_back(readShape(s));
        }
    }
    return p;
}

// Where in the document the first number lies that no field of a level can mean (non-finite, or
// beyond kLevelNumberLimit), as a JSON pointer; nothing when every number is in range. The walk
// keeps its own stack, so a deeply nested document cannot exhaust the thread's.
std::optional<std::string> numberOutOfRange(const json& doc) {
    // Each entry pairs a value with its path from the root, so the path is at hand when a number
    // fails. An x in the fourth object of the first layer is reported as /layers/0/objects/3/x.
    std::vector<std::pair<const json*, std::string>> todo{{&doc, ""}};
    while (!todo.empty()) {
        // Moved out before pop_back destroys the entry; pushing the children may also move the
        // vector's storage.
        auto [v, where] = std::move(todo.back());
        todo.pop_back();
        if (v->is_number()) {
            const double d = v->get<double>();
            // The limit itself passes: 1000000 is accepted, 1000001 and -1000001 are not. Numbers
            // under keys that no reader uses are checked too.
            if (!std::isfinite(d) || std::fabs(d) > kLevelNumberLimit)
                return where.empty() ? "/" : where;
        } else if (v->is_object()) {
            for (const auto& [key, member] : v->items())
                todo.emplace_back(&member, where + "/" + key);
        } else if (v->is_array()) {
            for (std::size_t i = 0; i < v->size(); ++i)
                todo.emplace_back(&(*v)[i], where + "/" + std::to_string(i));
        }
    }
    return std::nullopt;
}

std::optional<json> parseObject(std::string_view text) {
    // With exceptions off, a syntax error comes back as a value that the next test can refuse, so
    // the parser does not throw for bad text.
    json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return std::nullopt;  // also a parse error, which gives a discarded value
    return doc;
}

LayerDescription readLayer(const json& j) {
    LayerDescription layer;
    read(j, "name", layer.name);
    read(j, "cullingMethod", layer.cullingMethod);
    if (const json* objects = member(j, "objects"); objects != nullptr && objects->is_array()) {
        for (const json& o : *objects) {
            // File order is kept because it is the stacking order, and because a joint finds only
            // those objects of its layer that were built before it.
            if (o.is_object()) layer.objects.push_back(objectDescriptionFromJson(o));
        }
    }
    return layer;
}

AssetEntry readAsset(const json& j) {
    AssetEntry a;
    read(j, "file", a.file);
    read(j, "frame", a.frame);
    read(j, "spriteSheetName", a.spriteSheetName);
    read(j, "width", a.width);
    read(j, "height", a.height);
    if (const json* seqs = member(j, "sequenceData"); seqs != nullptr && seqs->is_array()) {
        for (const json& s : *seqs) {
            // An entry of another type is dropped whole, while a sheet's frame keeps its place:
            // the default sequence is chosen by name, a frame by its number.
            if (!s.is_object()) continue;
            SequenceData seq;
            read(s, "name", seq.name);
            read(s, "frames", seq.frames);
            read(s, "time", seq.time);
            read(s, "loopCount", seq.loopCount);
            a.sequenceData.push_back(std::move(seq));
        }
    }
    if (const json* info = member(j, "sequenceInfo")) {
        read(*info, "default", a.sequenceInfo.defaultSequence);
        read(*info, "play", a.sequenceInfo.play);
    }
    read(j, "anchorX", a.anchorX);
    read(j, "anchorY", a.anchorY);
    read(j, "class", a.className);
    // Left empty unless the asset has a physics object, so the loader can tell an asset without a
    // body from one that describes it.
    if (const json* body = member(j, "physics"); body != nullptr && body->is_object()) {
        a.physics = readPhysics(*body);
    }
    return a;
}

SheetPlan readSheet(const json& j) {
    SheetPlan s;
    read(j, "image", s.image);
    read(j, "width", s.width);
    read(j, "height", s.height);
    if (const json* frames = member(j, "frames"); frames != nullptr && frames->is_array()) {
        for (const json& f : *frames) {
            PlannedFrame frame;  // a malformed entry still holds its place in the numbering
            // For an f that is not an object these reads change nothing: the frame stays nameless
            // with size 0, and the entry after it keeps its number.
            read(f, "source", frame.source);
            read(f, "width", frame.width);
            read(f, "height", frame.height);
            s.frames.push_back(std::move(frame));
        }
    }
    return s;
}

}  // namespace

// Serves readLayer as well as callers that describe an object at run time. The range check on
// numbers sits in parseLevelFile, so doubles passed here directly are kept as they are.
ObjectDescription objectDescriptionFromJson(const json& j) {
    ObjectDescription o;
    read(j, "objType", o.objType);
    read(j, "name", o.name);
    read(j, "class", o.className);
    read(j, "width", o.width);
    read(j, "height", o.height);
    read(j, "x", o.x);
    read(j, "y", o.y);
    read(j, "xScale", o.xScale);
    read(j, "yScale", o.yScale);
    read(j, "rotation", o.rotation);
    read(j, "enableDrag", o.enableDrag);
    // Both anchors are optionals, so a given 0 differs from none and the loader can fall back to
    // the asset's anchors.
    read(j, "anchorX", o.anchorX);
    read(j, "anchorY", o.anchorY);
    read(j, "alpha", o.alpha);
    read(j, "isVisible", o.isVisible);
    read(j, "blendMode", o.blendMode);
    read(j, "assetName", o.assetName);
    if (const json* v = member(j, "styleProps")) o.styleProps = readStyle(*v);
    if (const json* v = member(j, "fillProps")) o.fillProps = readFill(*v);
    if (const json* v = member(j, "gradientProps")) o.gradientProps = readGradient(*v);
    if (const json* v = member(j, "textProps")) o.textProps = readText(*v);
    if (const json* v = member(j, "pointProps")) o.pointProps = readPoints(*v);
    if (const json* v = member(j, "jointProps")) o.jointProps = readJoint(*v);
    if (const json* v = member(j, "btnProps")) o.btnProps = readButton(*v);
    // Unlike the groups above, this one is optional: a null or a number must leave it empty, or
    // the object would count as a path follower with default settings.
    if (const json* v = member(j, "followPathProps"); v != nullptr && v->is_object()) {
        o.followPathProps = readFollow(*v);
    }
    if (const json* v = member(j, "physics")) o.physics = readPhysics(*v);
    return o;
}

std::optional<LevelFile> parseLevelFile(std::string_view text, std::string* problem) {
    // Ends a failed parse in one place; problem may be null when the caller does not want the
    // reason.
    auto refuse = [problem](std::string why) -> std::optional<LevelFile> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    std::optional<json> doc = parseObject(text);
    if (!doc) return refuse("not a JSON object");
    // Both this test and the range check come before any record is filled, so a refused file gives
    // no half-read level. An empty list passes and makes a level without layers.
    const json* layers = member(*doc, "layers");
    if (layers == nullptr || !layers->is_array()) return refuse("no list of layers");
    if (std::optional<std::string> where = numberOutOfRange(*doc))
        return refuse("the number at " + *where + " is out of range");

    LevelFile level;
    // From here on nothing refuses the file; wrong fields take their defaults.
    read(*doc, "name", level.name);
    read(*doc, "canvasWidth", level.canvasWidth);
    read(*doc, "canvasHeight", level.canvasHeight);
    if (const json* c = member(*doc, "clearColor")) {
        read(*c, "r", level.clearColor.r);
        read(*c, "g", level.clearColor.g);
        read(*c, "b", level.clearColor.b);
        read(*c, "a", level.clearColor.a);
    }
    if (const json* sheets = member(*doc, "sheets"); sheets != nullptr && sheets->is_array()) {
        for (const json& s : *sheets) {
            if (s.is_string()) level.sheets.push_back(s.get<std::string>());
        }
    }
    read(*doc, "parallaxEnabled", level.parallaxEnabled);
    for (const json& l : *layers) {
        if (l.is_object()) level.layers.push_back(readLayer(l));
    }
    return level;
}

std::optional<LevelFile> readLevelFile(const std::filesystem::path& path, std::string* problem) {
    std::string text;
    const ReadOutcome outcome = readRegularFile(path, kMaxResourceBytes, text);
    // Any outcome but whole stops here, so the parser sees complete text only. Past this point the
    // reason in problem comes from parseLevelFile.
    if (outcome != ReadOutcome::whole) {
        if (problem)
            *problem = outcome == ReadOutcome::missing ? "no level file"
                                                       : "not a regular file of a readable size";
        return std::nullopt;
    }
    return parseLevelFile(text, problem);
}

std::optional<AssetPlan> parseAssetPlan(std::string_view text) {
    std::optional<json> doc = parseObject(text);
    if (!doc) return std::nullopt;
    AssetPlan plan;
    if (const json* sheets = member(*doc, "sheets"); sheets != nullptr && sheets->is_object()) {
        // A sheet or asset that is not an object still gets a row of defaults under its name, so a
        // lookup by that name finds it.
        for (const auto& [name, sheet] : sheets->items()) plan.sheets[name] = readSheet(sheet);
    }
    if (const json* assets = member(*doc, "assets"); assets != nullptr && assets->is_object()) {
        for (const auto& [name, asset] : assets->items()) plan.assets[name] = readAsset(asset);
    }
    return plan;
}

// Gives nothing both for an unreadable file and for text that is not an object; the caller cannot
// tell the two apart.
std::optional<AssetPlan> readAssetPlan(const std::filesystem::path& path) {
    std::optional<std::string> text = readResourceFile(path);
    if (!text) return std::nullopt;
    return parseAssetPlan(*text);
}

}  // namespace numbolo
