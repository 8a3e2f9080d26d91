#pragma once

// Obstacle descriptions of "obstacles.desc". Declared for shutdown; the map module fills it in.
class DescObstacle
{
public:
    static void Clear();
};
