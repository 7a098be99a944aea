import { BlogPostStore, blogCategories, maxBlogContent, readBlogInput } from '../console/blog-posts.js';
import { consoleRouter } from '../console/master-access-check.js';
import { badRequest, notFound } from '../http/api-error.js';
import { feedPage } from '../http/query-numbers.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';
import type { UploadRules } from '../uploads/upload-store.js';
import { imageKinds } from '../uploads/upload-kinds.js';

const blogPostNotFound = 'Blog post not found';

export const blogImageRules: UploadRules = {
  maxBytes: 10 * 1024 * 1024,
  kinds: imageKinds,
  tooLarge: 'Images must be at most 10 MB',
  wrongKind: 'Only JPEG, PNG, GIF or WebP images can be uploaded',
};

/** The blog of the public web site, written from the console. */
export function addMasterAdminBlogRoutes(router: Router, { db, users, uploads, clock }: SandboxServices): void {
  const add = consoleRouter(router, users);
  const blog = new BlogPostStore(db);
  const existing = (ctx: AuthedRouteContext) => {
    const post = blog.find(ctx.params.postId!);
    if (!post) throw notFound(blogPostNotFound);
    return post;
  };
  const bodyLimit = { maxJsonBytes: maxBlogContent * 4 + 64 * 1024 };

  add('GET', '/master-admin/blog', (ctx) => {
    const category = (ctx.query.get('category') ?? '').trim();
    if (category && !(blogCategories as readonly string[]).includes(category)) throw badRequest(`category must be one of: ${blogCategories.join(', ')}`);
    const { page, pageSize } = feedPage(ctx.query);
    return { success: true, ...blog.page(category || null, page, pageSize), page, pageSize };
  });

  // Before the routes of one post: "upload-image" stands where they take a post id.
  add(
    'POST',
    '/master-admin/blog/upload-image',
    async (ctx) => {
      const stored = await uploads.receive(ctx.req, blogImageRules);
      return { success: true, url: stored.url };
    },
    { rawBody: true },
  );

  add(
    'POST',
    '/master-admin/blog',
    (ctx) => {
      const post = blog.create(ctx.user.userId, readBlogInput(ctx.body), clock.now());
      return { success: true, message: 'Post created', post };
    },
    bodyLimit,
  );

  add('GET', '/master-admin/blog/:postId', (ctx) => ({ success: true, post: existing(ctx) }));

  add(
    'PUT',
    '/master-admin/blog/:postId',
    (ctx) => {
      const post = blog.update(existing(ctx), readBlogInput(ctx.body), clock.now());
      return { success: true, message: 'Post updated', post };
    },
    bodyLimit,
  );

  add('DELETE', '/master-admin/blog/:postId', (ctx) => {
    blog.delete(existing(ctx).id);
    return { success: true, message: 'Post deleted' };
  });
}
