// Every full-screen pass of the frame: the copy, bloom (bright pass, downsampling and
// separable blur, composite), the luminance chain with eye adaptation and the tone map,
// motion blur from the velocity target, radial blur, the sky from a cube map and the
// light rays (mask, march towards the light, add). Each pass draws the full-screen quad:
// POSITION already in clip space at depth 1, TEXCOORD (0, 0) at the top-left.

mat4 View;
mat4 Projection;
vec3 EyePosition;
mat4 InverseView;
mat4 InverseProjection;
vec2 InvTargetSize;
vec2 InvSourceSize;
float ElapsedTime;
ivec2 Resolution;
float RadialBlurStrength;
vec4 LightPos;
float Exposure = 0.2;
float Decay = 0.92;
float Density = 0.4;

sampler LinearClamp { Filter = Linear; AddressU = Clamp; AddressV = Clamp; }
sampler PointClamp { Filter = Point; AddressU = Clamp; AddressV = Clamp; }
sampler CubeLinear { Filter = Linear; AddressU = Clamp; AddressV = Clamp; AddressW = Clamp; }

texture2D DiffuseTexture : LinearClamp, PointClamp;
texture2D SecondaryDiffuseTexture : LinearClamp, PointClamp;
texture2D TertiaryDiffuseTexture : LinearClamp;
texture2D QuartaryDiffuseTexture : LinearClamp;
texture2D VelocityTexture : PointClamp;
textureCube SkyMap : CubeLinear;

glsl {
    // Tone-mapping key: the grey the average scene luminance is brought to. Space is
    // mostly black, so the exposure is held to at most 2.5 or the stars would flare.
    const float MiddleGrey = 0.18;
    // Luminance at which the tone curve reaches white.
    const float WhitePoint = 3.0;
    // Adapted luminance below this counts as "not adapted yet": a screen that never ran
    // the adaptation (the loading screen has no camera) is shown at exposure 1.
    const float SmallestAdapted = 1.0e-4;
    // Bright-pass threshold on the tone-mapped image and the bloom's strength.
    const float BloomThreshold = 0.62;
    const float BloomStrength = 0.9;
    // How far from the light's place on the screen (in texture units) the sky still casts
    // light rays.
    const float RaySourceRadius = 0.3;
    // Adaptation speed: the eye covers about 86 % of a change in one second.
    const float AdaptationRate = 2.0;

    float Luminance(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
}

glsl vertex {
    in vec3 POSITION;
    in vec2 TEXCOORD;
    out vec2 uv;
    out vec3 skyRay;
    flat out vec2 lightUV;
    flat out float lightVisible;
    flat out float exposure;

    void QuadVS()
    {
        gl_Position = vec4(POSITION, 1.0);
        uv = TEXCOORD;
        skyRay = vec3(0.0);
        lightUV = vec2(0.0);
        lightVisible = 0.0;
        exposure = 1.0;
    }

    // The exposure from the adapted luminance is the same for every pixel: read and
    // worked out once per corner.
    void ToneMapVS()
    {
        QuadVS();
        float adapted = texelFetch(SecondaryDiffuseTexture_PointClamp, ivec2(0), 0).r;
        if (adapted > SmallestAdapted && !isinf(adapted)) exposure = clamp(MiddleGrey / adapted, 0.05, 2.5);
    }

    // The pixel's far-plane point back through the projection, turned into the world by
    // the camera's rotation. Both steps are linear in the corner, so the ray is worked
    // out at the four corners and interpolated (the perspective divide only scales it).
    void SkyVS()
    {
        QuadVS();
        vec2 ndc = vec2(TEXCOORD.x * 2.0 - 1.0, 1.0 - TEXCOORD.y * 2.0);
        vec4 viewPoint = InverseProjection * vec4(ndc, 1.0, 1.0);
        skyRay = (InverseView * vec4(viewPoint.xyz * sign(viewPoint.w), 0.0)).xyz;
    }

    // The light's place on the screen is the same for every pixel: worked out once per
    // corner instead of once per pixel.
    void LightRayVS()
    {
        QuadVS();
        vec4 clip = Projection * (View * vec4(LightPos.xyz, 1.0));
        lightVisible = clip.w > 0.0 ? 1.0 : 0.0;
        vec2 ndc = clip.xy / max(clip.w, 1.0e-6);
        lightUV = vec2(ndc.x * 0.5 + 0.5, 0.5 - ndc.y * 0.5);
    }
}

glsl fragment {
    in vec2 uv;
    in vec3 skyRay;
    flat in vec2 lightUV;
    flat in float lightVisible;
    flat in float exposure;
    layout(location = 0) out vec4 Colour;

    // The source texel under the pixel, for the passes between targets of one size (the
    // copy, the tone map, the motion blur's velocity, the light-ray mask and sum): the
    // pixel centre is the texel centre, so no filtering is needed, and a fetch costs far
    // less than a filtered read on a software rasteriser.
    vec4 SameSizeTexel(sampler2D source) { return texelFetch(source, ivec2(gl_FragCoord.xy), 0); }

    // Where between 0 and 1 of a step a pixel starts a march of samples: a fixed 4 x 4
    // pattern. Marches that all start alike hit a small bright spot (a star) at every
    // second or third pixel only, and it comes out as a dashed line of copies; staggered,
    // the copies blend into a streak.
    float StepPhase()
    {
        const float pattern[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0, 3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
        ivec2 cell = ivec2(gl_FragCoord.xy) & 3;
        return (pattern[cell.y * 4 + cell.x] + 0.5) / 16.0;
    }

    void CopyPS() { Colour = SameSizeTexel(DiffuseTexture); }

    // Half size from the tone-mapped image: a 4-tap box, then what lies above the
    // threshold, rescaled so that white stays white. The taps fall on texel centres, so
    // nearest reads give the same box as filtered ones, for less.
    void DownsampleHiPassPS()
    {
        vec2 o = InvSourceSize * 0.5;
        vec3 c = texture(DiffuseTexture_PointClamp, uv + vec2(-o.x, -o.y)).rgb +
                 texture(DiffuseTexture_PointClamp, uv + vec2(o.x, -o.y)).rgb +
                 texture(DiffuseTexture_PointClamp, uv + vec2(-o.x, o.y)).rgb +
                 texture(DiffuseTexture_PointClamp, uv + vec2(o.x, o.y)).rgb;
        c *= 0.25;
        vec3 bright = max(c - vec3(BloomThreshold), vec3(0.0)) / (1.0 - BloomThreshold);
        Colour = vec4(bright, 1.0);
    }

    // Halving: one bilinear tap in the middle of each 2 x 2 block of the source.
    void DownsamplePS() { Colour = vec4(texture(DiffuseTexture, uv).rgb, 1.0); }

    // A nine-weight Gaussian read with five filtered taps: each outer tap sits between
    // two of the kernel's places, weighted by their sum.
    vec3 Blur(vec2 step)
    {
        const float w0 = 0.2270270270;
        const float w12 = 0.1945945946 + 0.1216216216;
        const float w34 = 0.0540540541 + 0.0162162162;
        const float o12 = (1.0 * 0.1945945946 + 2.0 * 0.1216216216) / w12;
        const float o34 = (3.0 * 0.0540540541 + 4.0 * 0.0162162162) / w34;
        vec3 c = texture(DiffuseTexture, uv).rgb * w0;
        c += (texture(DiffuseTexture, uv + step * o12).rgb + texture(DiffuseTexture, uv - step * o12).rgb) * w12;
        c += (texture(DiffuseTexture, uv + step * o34).rgb + texture(DiffuseTexture, uv - step * o34).rgb) * w34;
        return c;
    }
    // One texel per step: the paired taps only add up to the kernel when each falls
    // between two neighbouring texels; spread wider, they copy every bright texel into a
    // comb of separate echoes, a grid of squares around each star after both passes.
    void HorBlurPS() { Colour = vec4(Blur(vec2(InvSourceSize.x, 0.0)), 1.0); }
    void VertBlurPS() { Colour = vec4(Blur(vec2(0.0, InvSourceSize.y)), 1.0); }

    // The three blurred sizes together, added onto the scene image; the wide ones give
    // the soft halo, the half size the tight glow.
    void BloomPS()
    {
        vec3 c = texture(SecondaryDiffuseTexture, uv).rgb * 0.5 + texture(TertiaryDiffuseTexture, uv).rgb * 0.8 +
                 texture(QuartaryDiffuseTexture, uv).rgb * 1.2;
        Colour = vec4(c * BloomStrength, 0.0);
    }

    // Log luminance of the image at the top level of the chain: four nearest samples
    // spread over the texel's patch of the image (a mean of logs needs no filtering).
    // The small offset keeps black pixels out of log(0).
    float LogLuminanceAt(vec2 p)
    {
        return log(Luminance(max(texture(DiffuseTexture_PointClamp, p).rgb, vec3(0.0))) + 1.0e-4);
    }
    void RenderLumPS()
    {
        vec2 o = InvTargetSize * 0.25;
        float sum = LogLuminanceAt(uv + vec2(-o.x, -o.y)) + LogLuminanceAt(uv + vec2(o.x, -o.y)) +
                    LogLuminanceAt(uv + vec2(-o.x, o.y)) + LogLuminanceAt(uv + vec2(o.x, o.y));
        Colour = vec4(sum * 0.25, 0.0, 0.0, 1.0);
    }

    // Each level is the mean of the four texels above it; level 0 holds the mean log.
    void DownsampleLogPS() { Colour = vec4(texture(DiffuseTexture, uv).r, 0.0, 0.0, 1.0); }

    // The eye moves from last frame's value towards the frame's mean luminance. A value
    // that is not a number (a broken frame) starts over at the target.
    void AdaptLuminancePS()
    {
        float target = exp(texture(DiffuseTexture_PointClamp, vec2(0.5)).r);
        float previous = texture(SecondaryDiffuseTexture_PointClamp, vec2(0.5)).r;
        if (isnan(previous) || isinf(previous) || previous < 0.0) previous = target;
        if (isnan(target) || isinf(target)) target = previous;
        float dt = clamp(ElapsedTime, 0.0, 1.0);
        float adapted = previous + (target - previous) * (1.0 - exp(-dt * AdaptationRate));
        Colour = vec4(adapted, 0.0, 0.0, 1.0);
    }

    void ToneMapPS()
    {
        vec3 c = max(SameSizeTexel(DiffuseTexture).rgb, vec3(0.0)) * exposure;
        c = c * (1.0 + c / (WhitePoint * WhitePoint)) / (1.0 + c);
        Colour = vec4(clamp(c, 0.0, 1.0), 1.0);
    }

    // Blur along the pixel's screen motion (in texture units per frame), at most 40
    // pixels each way.
    void TrueMotionBlurPS()
    {
        vec2 v = SameSizeTexel(VelocityTexture).xy * 0.5;
        vec2 limit = vec2(40.0) / vec2(max(Resolution, ivec2(1)));
        v = clamp(v, -limit, limit);
        vec3 centre = SameSizeTexel(DiffuseTexture).rgb;
        // Nearest texels: along a streak the eight samples blend anyway, at a quarter of
        // the cost of filtered ones. A pixel that moves less than half a texel over the
        // frame reads its own texel eight times, so it skips the samples (most of the
        // picture, the sky and everything the camera keeps still).
        vec2 reach = abs(v) * 0.5 / max(InvSourceSize, vec2(1.0e-9));
        const int N = 8;
        int samples = max(reach.x, reach.y) < 0.25 ? 0 : N;
        vec3 c = vec3(0.0);
        for (int i = 0; i < samples; ++i) {
            float t = float(i) / float(N - 1) - 0.5;
            c += texture(DiffuseTexture_PointClamp, uv + v * t).rgb;
        }
        Colour = vec4(samples == 0 ? centre : c / float(N), 1.0);
    }

    // Speed streaks: samples pulled towards the centre of the screen, more at the edges.
    void RadialBlurPS()
    {
        vec2 d = uv - vec2(0.5);
        // Enough samples that, even at the screen's edge, a star's copies along the smear
        // lie close enough for the filtering to join them instead of a dotted line.
        const int N = 24;
        vec3 c = vec3(0.0);
        for (int i = 0; i < N; ++i) {
            float scale = 1.0 - RadialBlurStrength * 0.15 * (float(i) + 0.5) / float(N);
            c += texture(DiffuseTexture, vec2(0.5) + d * scale).rgb;
        }
        Colour = vec4(c / float(N), 1.0);
    }

    // The cube map seen through the camera at every pixel (the ray comes from SkyVS).
    // The sky's texels are about as large as the screen's pixels: the top level, without
    // working out a level of detail.
    void SkyboxPS() { Colour = vec4(textureLod(SkyMap, skyRay, 0.0).rgb, 1.0); }

    // Only pixels where nothing was drawn (depth 1 passes the test) keep the bright sky.
    void StencilMaskPS() { Colour = vec4(SameSizeTexel(DiffuseTexture).rgb, 1.0); }

    // March from the pixel towards the light's place on the screen, adding up the mask
    // with a decaying weight.
    void VolumetricLightPS()
    {
        if (lightVisible == 0.0) {
            Colour = vec4(0.0, 0.0, 0.0, 1.0);
            return;
        }
        // Rays fade out as the light leaves the screen; beyond that nothing to march.
        float edge = clamp(1.5 - length(lightUV - vec2(0.5)) * 1.5, 0.0, 1.0);
        if (edge == 0.0) {
            Colour = vec4(0.0, 0.0, 0.0, 1.0);
            return;
        }
        // The march ends Density of the way to the light: a pixel whose whole march stays
        // outside the sky that casts rays gathers nothing.
        if (length(uv - lightUV) * (1.0 - Density) >= RaySourceRadius) {
            Colour = vec4(0.0, 0.0, 0.0, 1.0);
            return;
        }
        const int N = 48;
        vec2 delta = (uv - lightUV) * Density / float(N);
        // Filtered samples from a staggered start (StepPhase): no dashed rays.
        float phase = StepPhase();
        // Sample k = phase + i lies at distance d * (1 - Density * k / N) from the light,
        // so its weight near the light, max(1 - distance / RaySourceRadius, 0), is linear
        // in i. Only the sky around the light casts rays (the mask holds every star of the
        // sky, and each would otherwise throw a streak across the picture): the samples
        // before the march enters that radius add nothing and are skipped, with the decay
        // they would have applied.
        float d = length(uv - lightUV);
        float nearStep = d * Density / (float(N) * RaySourceRadius);
        float nearStart = 1.0 - d / RaySourceRadius + nearStep * phase;
        int first = nearStep > 0.0 ? int(clamp(floor(-nearStart / nearStep), 0.0, float(N))) : 0;
        float weight = pow(Decay, float(first));
        float near = nearStart + nearStep * float(first);
        vec2 p = uv - delta * (phase + float(first));
        vec3 c = vec3(0.0);
        for (int i = first; i < N; ++i) {
            float n = max(near, 0.0);
            c += texture(DiffuseTexture, p).rgb * (weight * n * n);
            p -= delta;
            near += nearStep;
            weight *= Decay;
        }
        Colour = vec4(c * Exposure * edge, 1.0);
    }

    void AddLightRaysPS() { Colour = vec4(SameSizeTexel(DiffuseTexture).rgb, 0.0); }
}

technique Render {
    pass { VertexShader = QuadVS; PixelShader = CopyPS; DepthEnable = false; CullMode = None; }
}

technique DownsamplePointHiPass {
    pass { VertexShader = QuadVS; PixelShader = DownsampleHiPassPS; DepthEnable = false; CullMode = None; }
}

technique DownsamplePoint {
    pass { VertexShader = QuadVS; PixelShader = DownsamplePS; DepthEnable = false; CullMode = None; }
}

technique HorBlur {
    pass { VertexShader = QuadVS; PixelShader = HorBlurPS; DepthEnable = false; CullMode = None; }
}

technique VertBlur {
    pass { VertexShader = QuadVS; PixelShader = VertBlurPS; DepthEnable = false; CullMode = None; }
}

// Added onto the scene image; its alpha (what the scene covered) stays.
technique Bloom {
    pass {
        VertexShader = QuadVS;
        PixelShader = BloomPS;
        DepthEnable = false;
        CullMode = None;
        BlendEnable = true;
        SrcBlend = One;
        DestBlend = One;
        SrcBlendAlpha = Zero;
        DestBlendAlpha = One;
    }
}

technique RenderLum {
    pass { VertexShader = QuadVS; PixelShader = RenderLumPS; DepthEnable = false; CullMode = None; }
}

technique DownsampleLog {
    pass { VertexShader = QuadVS; PixelShader = DownsampleLogPS; DepthEnable = false; CullMode = None; }
}

technique AdaptLuminance {
    pass { VertexShader = QuadVS; PixelShader = AdaptLuminancePS; DepthEnable = false; CullMode = None; }
}

technique ToneMap {
    pass { VertexShader = ToneMapVS; PixelShader = ToneMapPS; DepthEnable = false; CullMode = None; }
}

technique TrueMotionBlur {
    pass { VertexShader = QuadVS; PixelShader = TrueMotionBlurPS; DepthEnable = false; CullMode = None; }
}

technique RadialBlur {
    pass { VertexShader = QuadVS; PixelShader = RadialBlurPS; DepthEnable = false; CullMode = None; }
}

// Behind what is already there: the scene passes write alpha 1, so the sky shows only
// where they drew nothing; glow drawn into empty space (alpha 0) is kept on top.
technique RenderSkybox {
    pass {
        VertexShader = SkyVS;
        PixelShader = SkyboxPS;
        DepthEnable = false;
        CullMode = None;
        BlendEnable = true;
        SrcBlend = InvDestAlpha;
        DestBlend = One;
        SrcBlendAlpha = Zero;
        DestBlendAlpha = One;
    }
}

// The quad lies at depth 1: with the frame's depth bound it passes only where the scene
// drew nothing.
technique StencilMask {
    pass {
        VertexShader = QuadVS;
        PixelShader = StencilMaskPS;
        DepthEnable = true;
        DepthWriteMask = Zero;
        DepthFunc = LessEqual;
        CullMode = None;
    }
}

technique VolumetricLigth {
    pass { VertexShader = LightRayVS; PixelShader = VolumetricLightPS; DepthEnable = false; CullMode = None; }
}

technique AddLightRays {
    pass {
        VertexShader = QuadVS;
        PixelShader = AddLightRaysPS;
        DepthEnable = false;
        CullMode = None;
        BlendEnable = true;
        SrcBlend = One;
        DestBlend = One;
        SrcBlendAlpha = Zero;
        DestBlendAlpha = One;
    }
}
