// The lighting every model effect shares: instanced world matrices, the directional light
// with its shadow map, up to four point lights per instance picked by index out of the
// scene's 750, the reflection cube map, the material maps (diffuse, normal, ambient
// occlusion, roughness, substance) and the screen velocity for motion blur. The including
// file declares its vertex inputs, ReadVertex and ReadColour, and says whether they carry
// normals and a tangent frame; a mesh without normals is lit flat, by its faces.
// Scene passes write alpha 1, which keeps the sky behind them.

mat4 World;
mat4 View;
mat4 Projection;
vec3 EyePosition;
mat4 LastFrameView;
mat4 LightView;
mat4 LightProjection;
vec4 DirectionalLightDirection;
vec4 DirectionalLightColor;
vec2 lightRadiusUV;
float ElapsedTime;
float ElapsedTimeSinceUpdate;
vec4 PointLightColors[750];
vec4 PointLightPositionsAndRanges[750];

sampler LinearWrap { Filter = Linear; AddressU = Wrap; AddressV = Wrap; }
sampler CubeClamp { Filter = Linear; AddressU = Clamp; AddressV = Clamp; AddressW = Clamp; }
sampler ShadowCompare {
    Filter = Linear;
    AddressU = Border;
    AddressV = Border;
    BorderColor = (1, 1, 1, 1);
    ComparisonFunc = LessEqual;
}

texture2D DiffuseTexture : LinearWrap;
texture2D NormalTexture : LinearWrap;
texture2D AOTexture : LinearWrap;
texture2D RoughnessTexture : LinearWrap;
texture2D SubstanceTexture : LinearWrap;
textureCube ReflectionCubeMap : CubeClamp;
textureCube AmbientCubeMap : CubeClamp;
texture2DShadow DepthMap : ShadowCompare;

glsl vertex {
    in mat4 WORLD;
    in uvec4 POINT_LIGHT_INDEXES;
    in uint NR_OF_POINT_LIGHTS;

    out vec3 worldPosition;
    out vec3 worldNormal;
    out vec3 worldTangent;
    out vec3 worldBinormal;
    out vec2 uv;
    out vec4 vertexColour;
    out vec4 currentClip;
    out vec4 previousClip;
    flat out uvec4 lightIndexes;
    flat out uint lightCount;

    void ModelVS()
    {
        vec3 p, n, t, b;
        vec2 tc;
        ReadVertex(p, n, t, b, tc);
        vec4 world = WORLD * vec4(p, 1.0);
        worldPosition = world.xyz;
        worldNormal = (WORLD * vec4(n, 0.0)).xyz;
        worldTangent = (WORLD * vec4(t, 0.0)).xyz;
        worldBinormal = (WORLD * vec4(b, 0.0)).xyz;
        uv = tc;
        vertexColour = ReadColour();
        currentClip = Projection * (View * world);
        previousClip = Projection * (LastFrameView * world);
        gl_Position = currentClip;
        lightIndexes = POINT_LIGHT_INDEXES;
        lightCount = min(NR_OF_POINT_LIGHTS, 4u);
    }

    void ShadowVS()
    {
        vec3 p, n, t, b;
        vec2 tc;
        ReadVertex(p, n, t, b, tc);
        gl_Position = Projection * (View * (WORLD * vec4(p, 1.0)));
    }

    // The model's own vertex layout is checked against this one: no instance inputs.
    void DummyVS()
    {
        vec3 p, n, t, b;
        vec2 tc;
        ReadVertex(p, n, t, b, tc);
        gl_Position = vec4(p + (n + t + b) * 0.0, 1.0) + vec4(tc, 0.0, 0.0) * 0.0 + ReadColour() * 0.0;
    }
}

glsl fragment {
    in vec3 worldPosition;
    in vec3 worldNormal;
    in vec3 worldTangent;
    in vec3 worldBinormal;
    in vec2 uv;
    in vec4 vertexColour;
    in vec4 currentClip;
    in vec4 previousClip;
    flat in uvec4 lightIndexes;
    flat in uint lightCount;

    layout(location = 0) out vec4 Colour;
    layout(location = 1) out vec4 Velocity;

    // Unbound material maps read as "no map": the defaults of a plain grey hull. Mesa
    // stands a 1x1 opaque black texture in for a unit with nothing bound, so that one
    // counts as unbound too (read as a normal map it would turn every normal sideways).
    bool Bound(sampler2D s)
    {
        ivec2 size = textureSize(s, 0);
        if (size.x <= 0) return false;
        return size.x > 1 || size.y > 1 || texelFetch(s, ivec2(0), 0) != vec4(0.0, 0.0, 0.0, 1.0);
    }

    vec2 ScreenVelocity()
    {
        vec2 current = currentClip.xy / max(currentClip.w, 1.0e-5);
        vec2 previous = previousClip.xy / max(previousClip.w, 1.0e-5);
        // In texture units, y down.
        return (current - previous) * vec2(0.5, -0.5);
    }

    // The vertices' normal, or for a mesh without normals the face's own, turned to the eye.
    vec3 GeometricNormal()
    {
        if (HasNormals) return normalize(worldNormal);
        vec3 n = cross(dFdx(worldPosition), dFdy(worldPosition));
        if (dot(n, n) < 1.0e-20) return normalize(EyePosition - worldPosition);
        n = normalize(n);
        return dot(n, EyePosition - worldPosition) < 0.0 ? -n : n;
    }

    vec3 SurfaceNormal()
    {
        vec3 n = GeometricNormal();
        if (!Bound(NormalTexture)) return n;
        vec3 t = worldTangent - n * dot(worldTangent, n);
        // The way v grows on the surface: the map's green channel is read along it.
        vec3 vDirection = HasTangentFrame ? worldBinormal : vec3(0.0);
        if (!HasTangentFrame || dot(t, t) < 1.0e-8) {
            // Without a tangent frame in the vertices, one from the screen derivatives.
            vec3 dp1 = dFdx(worldPosition), dp2 = dFdy(worldPosition);
            vec2 du1 = dFdx(uv), du2 = dFdy(uv);
            // Both directions up to the layout's determinant, of which only the sign matters.
            float det = du1.x * du2.y - du2.x * du1.y;
            if (det == 0.0) return n;
            t = (dp1 * du2.y - dp2 * du1.y) * sign(det);
            t = t - n * dot(t, n);
            if (dot(t, t) < 1.0e-12) return n;
            vDirection = (dp2 * du1.x - dp1 * du2.x) * sign(det);
        }
        t = normalize(t);
        vec3 b = cross(n, t);
        if (dot(vDirection, vDirection) > 1.0e-12 && dot(b, vDirection) < 0.0) b = -b;
        vec3 m = texture(NormalTexture, uv).xyz * 2.0 - 1.0;
        return normalize(t * m.x + b * m.y + n * max(m.z, 0.05));
    }

    // 1 lit, 0 in shadow: five comparisons around the point, spread over the light radius.
    float Shadow(vec3 position, vec3 n, vec3 toLight)
    {
        vec4 p = LightProjection * (LightView * vec4(position, 1.0));
        vec2 st = vec2(p.x * 0.5 + 0.5, 0.5 - p.y * 0.5);
        if (st.x <= 0.0 || st.x >= 1.0 || st.y <= 0.0 || st.y >= 1.0 || p.z >= 1.0) return 1.0;
        float slope = 1.0 - clamp(dot(n, toLight), 0.0, 1.0);
        float reference = p.z - (0.0015 + 0.004 * slope);
        vec2 r = lightRadiusUV * 0.35;
        float lit = texture(DepthMap, vec3(st, reference));
        lit += texture(DepthMap, vec3(st + vec2(r.x, r.y), reference));
        lit += texture(DepthMap, vec3(st + vec2(-r.x, r.y), reference));
        lit += texture(DepthMap, vec3(st + vec2(r.x, -r.y), reference));
        lit += texture(DepthMap, vec3(st + vec2(-r.x, -r.y), reference));
        return lit / 5.0;
    }

    vec3 Lit(bool withShadow)
    {
        vec3 albedo = Bound(DiffuseTexture) ? texture(DiffuseTexture, uv).rgb : vec3(0.5);
        albedo *= vertexColour.rgb;
        float ao = Bound(AOTexture) ? texture(AOTexture, uv).r : 1.0;
        float roughness = Bound(RoughnessTexture) ? texture(RoughnessTexture, uv).r : 0.6;
        float substance = Bound(SubstanceTexture) ? texture(SubstanceTexture, uv).r : 0.0;
        roughness = clamp(roughness, 0.04, 1.0);

        vec3 n = SurfaceNormal();
        vec3 v = normalize(EyePosition - worldPosition);
        float shininess = mix(256.0, 4.0, roughness);
        float specularStrength = mix(0.04, 0.9, substance) * (1.0 - roughness * 0.7);
        vec3 diffuseColour = albedo * (1.0 - substance * 0.6);
        vec3 specularColour = mix(vec3(1.0), albedo, substance);

        vec3 light = vec3(0.0);
        vec3 specular = vec3(0.0);
        if (DirectionalLightDirection.w > 0.0) {
            vec3 l = -normalize(DirectionalLightDirection.xyz);
            float intensity = DirectionalLightColor.w > 0.0 ? DirectionalLightColor.w : 1.0;
            vec3 c = DirectionalLightColor.rgb * intensity;
            float shadow = withShadow ? Shadow(worldPosition, GeometricNormal(), l) : 1.0;
            float nl = max(dot(n, l), 0.0);
            vec3 h = normalize(l + v);
            light += c * nl * shadow;
            // No highlight on a side turned away from the light.
            specular += c * pow(max(dot(n, h), 0.0), shininess) * shadow * (nl > 0.0 ? 1.0 : 0.0);
        }
        for (uint i = 0u; i < lightCount; ++i) {
            uint index = min(lightIndexes[i], 749u);
            vec4 pr = PointLightPositionsAndRanges[index];
            vec4 c = PointLightColors[index];
            if (c.w <= 0.0) continue;
            vec3 d = pr.xyz - worldPosition;
            float distance = length(d);
            float influence = clamp((c.w - (distance - pr.w)) / c.w, 0.0, 1.0);
            influence *= influence;
            vec3 l = d / max(distance, 1.0e-4);
            float nl = max(dot(n, l), 0.0);
            vec3 h = normalize(l + v);
            light += c.rgb * nl * influence;
            specular += c.rgb * pow(max(dot(n, h), 0.0), shininess) * influence * (nl > 0.0 ? 1.0 : 0.0);
        }

        vec3 reflection = vec3(0.0);
        vec3 ambient = vec3(0.035);
        if (textureSize(ReflectionCubeMap, 0).x > 0) {
            vec3 r = reflect(-v, n);
            float levels = float(textureQueryLevels(ReflectionCubeMap));
            reflection = textureLod(ReflectionCubeMap, r, roughness * max(levels - 1.0, 0.0)).rgb;
            ambient += textureLod(ReflectionCubeMap, n, max(levels - 1.0, 0.0)).rgb * 0.25;
        }
        float fresnel = specularStrength + (1.0 - specularStrength) * pow(1.0 - max(dot(n, v), 0.0), 5.0) * 0.5;
        vec3 colour = diffuseColour * (light + ambient * ao);
        colour += specularColour * specular * specularStrength * 4.0;
        colour += reflection * fresnel * mix(0.15, 1.0, substance) * ao * (1.0 - roughness * 0.8);
        return colour;
    }

    void LitPS()
    {
        Colour = vec4(Lit(false), 1.0);
        Velocity = vec4(0.0, 0.0, 0.0, 1.0);
    }

    void LitVelocityPS()
    {
        Colour = vec4(Lit(false), 1.0);
        Velocity = vec4(ScreenVelocity(), 0.0, 1.0);
    }

    void LitShadowVelocityPS()
    {
        Colour = vec4(Lit(true), 1.0);
        Velocity = vec4(ScreenVelocity(), 0.0, 1.0);
    }

    void ShadowPS() {}

    // Projectiles glow: their texture far above white, so that they bloom; untouched by
    // lights and shadows.
    vec3 Glow(vec3 tint)
    {
        vec3 t = Bound(DiffuseTexture) ? texture(DiffuseTexture, uv).rgb : vec3(1.0);
        return (t * 0.5 + 0.5) * tint * 8.0;
    }
    void ProjectilePS() { Colour = vec4(Glow(vec3(1.0)), 1.0); Velocity = vec4(0.0, 0.0, 0.0, 1.0); }
    void ProjectileVelocityPS() { Colour = vec4(Glow(vec3(1.0)), 1.0); Velocity = vec4(ScreenVelocity(), 0.0, 1.0); }
    void ProjectileRedPS() { Colour = vec4(Glow(vec3(1.0, 0.12, 0.08)), 1.0); Velocity = vec4(0.0, 0.0, 0.0, 1.0); }
    void ProjectileRedVelocityPS() { Colour = vec4(Glow(vec3(1.0, 0.12, 0.08)), 1.0); Velocity = vec4(ScreenVelocity(), 0.0, 1.0); }
    void ProjectileGreenPS() { Colour = vec4(Glow(vec3(0.1, 1.0, 0.2)), 1.0); Velocity = vec4(0.0, 0.0, 0.0, 1.0); }
    void ProjectileGreenVelocityPS() { Colour = vec4(Glow(vec3(0.1, 1.0, 0.2)), 1.0); Velocity = vec4(ScreenVelocity(), 0.0, 1.0); }
    void ProjectileBluePS() { Colour = vec4(Glow(vec3(0.15, 0.35, 1.0)), 1.0); Velocity = vec4(0.0, 0.0, 0.0, 1.0); }
    void ProjectileBlueVelocityPS() { Colour = vec4(Glow(vec3(0.15, 0.35, 1.0)), 1.0); Velocity = vec4(ScreenVelocity(), 0.0, 1.0); }
}

technique Render { pass { VertexShader = ModelVS; PixelShader = LitPS; } }
technique Render_MB { pass { VertexShader = ModelVS; PixelShader = LitVelocityPS; } }
technique Render_CreateShadow {
    pass { VertexShader = ShadowVS; PixelShader = ShadowPS; CullMode = None; SlopeScaledDepthBias = 1.5; }
}
technique Render_DrawShadowMB { pass { VertexShader = ModelVS; PixelShader = LitShadowVelocityPS; } }
technique Render_Dummy { pass { VertexShader = DummyVS; PixelShader = ShadowPS; } }

// Shots cast no shadow: their shadow pass writes nothing.
technique RenderProjectile { pass { VertexShader = ModelVS; PixelShader = ProjectilePS; } }
technique RenderProjectile_MB { pass { VertexShader = ModelVS; PixelShader = ProjectileVelocityPS; } }
technique RenderProjectile_CreateShadow {
    pass { VertexShader = ShadowVS; PixelShader = ShadowPS; DepthEnable = false; DepthWriteMask = Zero; }
}
technique RenderProjectile_DrawShadowMB { pass { VertexShader = ModelVS; PixelShader = ProjectileVelocityPS; } }

technique RenderProjectileRed { pass { VertexShader = ModelVS; PixelShader = ProjectileRedPS; } }
technique RenderProjectileRed_MB { pass { VertexShader = ModelVS; PixelShader = ProjectileRedVelocityPS; } }
technique RenderProjectileRed_CreateShadow {
    pass { VertexShader = ShadowVS; PixelShader = ShadowPS; DepthEnable = false; DepthWriteMask = Zero; }
}
technique RenderProjectileRed_DrawShadowMB { pass { VertexShader = ModelVS; PixelShader = ProjectileRedVelocityPS; } }

technique RenderProjectileGreen { pass { VertexShader = ModelVS; PixelShader = ProjectileGreenPS; } }
technique RenderProjectileGreen_MB { pass { VertexShader = ModelVS; PixelShader = ProjectileGreenVelocityPS; } }
technique RenderProjectileGreen_CreateShadow {
    pass { VertexShader = ShadowVS; PixelShader = ShadowPS; DepthEnable = false; DepthWriteMask = Zero; }
}
technique RenderProjectileGreen_DrawShadowMB { pass { VertexShader = ModelVS; PixelShader = ProjectileGreenVelocityPS; } }

technique RenderProjectileBlue { pass { VertexShader = ModelVS; PixelShader = ProjectileBluePS; } }
technique RenderProjectileBlue_MB { pass { VertexShader = ModelVS; PixelShader = ProjectileBlueVelocityPS; } }
technique RenderProjectileBlue_CreateShadow {
    pass { VertexShader = ShadowVS; PixelShader = ShadowPS; DepthEnable = false; DepthWriteMask = Zero; }
}
technique RenderProjectileBlue_DrawShadowMB { pass { VertexShader = ModelVS; PixelShader = ProjectileBlueVelocityPS; } }
