#pragma once
// Reads the "skins" section of a skeleton file: per skin and slot the attachments (region, mesh,
// linked mesh, clipping; bounding box, path and point read and unused), then links each linked
// mesh to its parent once every skin is read.

#include "Engine/Platform/Skeletal/JsonSectionReader.h"

#include <memory>
#include <string>
#include <vector>

namespace Skeletal
{

class Attachment;
class MeshAttachment;
class VertexAttachment;
struct AtlasRegion;

class SkinJsonReader : public JsonSectionReader
{
public:
    using JsonSectionReader::JsonSectionReader;

    // Needs the bones and slots read.
    void Read(const Json::Value& root);

private:
    struct PendingLinkedMesh
    {
        MeshAttachment* mesh;
        std::string skin;
        int slotIndex;
        std::string parent;
    };

    void ReadSkins(const Json::Value& root);
    const AtlasRegion* FindRegion(const std::string& path);
    std::unique_ptr<Attachment> ReadAttachment(const Json::Value& map, int slotIndex,
                                               const std::string& key);
    std::unique_ptr<Attachment> ReadRegion(const Json::Value& map, const std::string& name,
                                           const std::string& path);
    std::unique_ptr<Attachment> ReadMesh(const Json::Value& map, const std::string& name,
                                         const std::string& path, bool linked, int slotIndex);
    // Twice the "vertexCount", within what triangles can index.
    int VertexCount(const Json::Value& map);
    // Plain x, y pairs when the array has exactly worldLength numbers, else per vertex a bone
    // count followed by (bone index, x, y, weight) for each bone.
    void ReadVertices(const Json::Value& map, VertexAttachment& attachment, int worldLength);
    // Linked meshes may name parents that are linked meshes too: resolve those whose parent
    // is complete until none is left.
    void ResolveLinkedMeshes();

    std::vector<PendingLinkedMesh> pending_;
};

} // namespace Skeletal
