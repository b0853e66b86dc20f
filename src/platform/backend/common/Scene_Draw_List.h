#pragma once

#include "platform/backend/common/Mesh_Data.h"
#include "platform/math/Colour.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Camera;
class Engine;
class Game_Object;
class Particle_Effect;
class Renderer;
class Scene;
class Transform;

// What one camera sees of the loaded scenes, read from the scene in one pass and handed to the
// GL renderer: the view, every renderer inside the view with its world matrix and resolved
// material, blob shadows under what stands on the ground (near enough to matter), merged
// batches of static scenery, and camera-facing particles. Reading only: no component is
// changed, so drawing never touches the game.
//
// Static scenery (Game_Object::Is_Static, plain opaque meshes) is merged once per scene into
// one mesh per material and stretch of road, in world space; the merge is redone when the
// set of static renderers or their materials changes.
//
// Engine space is left-handed (x right, y up, z forward); the view matrix maps it to GL's
// eye space (looking down −z), which mirrors it, so front faces wind clockwise on screen.
class Scene_Draw_List
{
public:
    // Shadows fall on the ground plane of the levels.
    static constexpr float Ground_Height = 0.0f;
    // Blobs fade out as the caster's underside rises this far above the ground.
    static constexpr float Shadow_Fade_Height = 3.0f;
    // Renderers this wide are the ground or buildings' lots, not things that stand on it.
    static constexpr float Shadow_Max_Footprint = 20.0f;
    // Blobs farther from the camera than this are too small to see and are dropped.
    static constexpr float Shadow_Max_Distance = 45.0f;
    // Static scenery merges per material and stretch of this many metres along z.
    static constexpr float Static_Chunk_Length = 24.0f;

    struct View
    {
        glm::mat4 View_Matrix{1.0f};
        glm::mat4 Projection{1.0f};
        glm::vec3 Position{0.0f};
        glm::vec3 Forward{0.0f, 0.0f, 1.0f};
        float Field_Of_View = 60.0f;
        float Near_Clip = 0.3f;
        float Far_Clip = 1000.0f;
        bool Clear_Solid = false;
        Colour Clear_Colour;
        // Clear to Clear_Colour with its alpha kept (a picture for the interface), no sky.
        bool Transparent_Background = false;
        Colour Sky_Top;
        Colour Sky_Bottom;
        // The scene's Light, or a default sun from behind the camera's usual place.
        glm::vec3 Light_Direction{0.4f, -0.9f, 0.6f}; // the way the light travels, normalised
        glm::vec3 Light_Colour{1.0f, 0.97f, 0.9f};    // intensity included
        glm::vec3 Ambient{0.45f, 0.5f, 0.6f};
    };

    struct Mesh_Item
    {
        std::string Mesh;
        // Model matrix, the flattening included.
        glm::mat4 Model{1.0f};
        Colour Base_Colour;
        Colour Emission = Colour::Black();
        std::string Texture;
        bool Gold = false;
        bool Transparent = false;
        float Camera_Distance = 0.0f;
    };

    // Merged static scenery of one material: geometry already in world space.
    struct Static_Batch
    {
        uint64_t Id = 0; // stays while the merge stays
        const Mesh_Data* Geometry = nullptr;
        Colour Base_Colour;
        Colour Emission = Colour::Black();
        std::string Texture;
        bool Gold = false;
        glm::vec3 Min{0.0f}, Max{0.0f};
        int Renderer_Count = 0;
        float Camera_Distance = 0.0f;
    };

    struct Shadow_Item
    {
        glm::vec3 Centre{0.0f}; // on the ground
        float Radius_X = 0.5f;
        float Radius_Z = 0.5f;
        float Strength = 1.0f; // 0..1
    };

    struct Particle_Item
    {
        glm::vec3 Position{0.0f};
        float Size = 0.1f;
        Colour Tint;
        float Camera_Distance = 0.0f;
    };

    View Camera_View;
    std::vector<Mesh_Item> Meshes;
    std::vector<Shadow_Item> Shadows;
    std::vector<Particle_Item> Particles;
    std::vector<Static_Batch> Static_Batches; // those inside the view
    // Ids of every merged batch that exists (seen or not); changes when a merge is redone.
    std::vector<uint64_t> Static_Live_Ids;
    uint64_t Static_Generation = 0;
    // Renderers and shadows left out because they were outside the view or too far.
    int Culled_Renderers = 0;
    int Culled_Shadows = 0;

    // The loaded scenes of `engine` through `camera`; `aspect` is the target's width over height.
    void Build(const Engine& engine, const Camera& camera, float aspect);
    void Clear();

    // Transform to world, scales of every parent included.
    static glm::mat4 World_Matrix(const Transform& transform);
    // The local box a mesh fills (primitives as built; other meshes as a unit box).
    static void Mesh_Bounds(const std::string& mesh, glm::vec3& min, glm::vec3& max);
    // Whether a world box is at least partly inside the view of `view_projection`.
    static bool Box_In_View(const glm::mat4& view_projection, glm::vec3 min, glm::vec3 max);
    // The view and projection matrices of `camera` on a target `aspect` wide over high.
    static void View_Matrices(const Camera& camera, float aspect, glm::mat4& view, glm::mat4& projection);
    // Where a renderer is drawn: its model matrix (a flattened skinned mesh squashed), the
    // world box it fills and the world point of its mesh's centre.
    struct Placement
    {
        glm::mat4 Model{1.0f};
        glm::vec3 Min{0.0f}, Max{0.0f};
        glm::vec3 Centre{0.0f};
    };
    static Placement Place(const Renderer& renderer);
    // Whether a renderer of the object or of its active children would be drawn through
    // `camera`: enabled, of a material that is not wholly transparent, its box in the view.
    static bool Object_In_View(const Game_Object& object, const Camera& camera, float aspect);

private:
    struct Static_Cache;
    struct Pass;
    bool Read_View(const Camera& camera, float aspect);
    void Add_Renderer(Pass& pass, const Renderer& renderer);
    void Add_Particles(const Particle_Effect& effect);
    void Add_Shadow(const Pass& pass, const Shadow_Item& shadow);
    void Add_Statics(const Pass& pass, const Scene* scene);
    void Forget_Unloaded_Statics();
    void Update_Statics(const void* scene, const std::vector<const Renderer*>& statics, uint64_t signature);
    std::shared_ptr<Static_Cache> m_Statics;
};
